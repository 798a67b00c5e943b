/*
 * Hands out the current scene's navigation mesh for each kind of agent, trying memory first, then
 * the cache file, then a build from the static colliders. Each route ends in the same kind of byte
 * block, which is loaded into a mesh and remembered under a key of geometry and settings. A scene
 * change drops the meshes but keeps the remembered blocks, so coming back to unchanged geometry
 * needs no build.
 */
#include "engine/nav/nav_world.h"

#include "engine/physics/physics_world.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace lifesim {

namespace {

constexpr char kMagic[8] = {'l', 's', 'n', 'a', 'v', 'm', 's', 'h'};
constexpr std::uintmax_t kMaxFile = 64u << 20;

// Sixteen digits with leading zeros, plus the terminator: 255 gives 00000000000000ff.
std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

} // namespace

NavSettings carNavSettings() {
    NavSettings s;
    s.agentRadius = 1.2f;
    s.agentHeight = 1.6f;
    return s;
}

NavWorld::NavWorld(PhysicsWorld& physics, std::function<void(const std::string&)> reportError,
                   std::filesystem::path cacheDir, NavSettings walker, NavSettings car)
    : physics_(physics), reportError_(std::move(reportError)), cacheDir_(std::move(cacheDir)) {
    kinds_[0].settings = walker;
    kinds_[1].settings = car;
}

// Pointers handed out by mesh() dangle after this, so callers must ask again rather than keep one
// across scenes.
void NavWorld::sceneChanged(const std::string& sceneName) {
    scene_ = sceneName;
    for (Kind& k : kinds_) {
        k.asked = false;
        k.mesh.reset();
    }
}

std::filesystem::path NavWorld::cacheFile(std::uint64_t key) const {
    return cacheDir_ / ("navmesh-" + scene_ + "-" + hex(key) + ".bin");
}

const NavMesh* NavWorld::mesh(NavAgentKind kind) {
    Kind& k = kinds_[index(kind)];
    if (k.asked) return k.mesh.get();
    // Set before the work: after a failure later calls return nullptr at once, with no second
    // build or report, until the scene changes.
    k.asked = true;
    // Geometry and settings both enter the key, so walkers and cars with different settings look
    // up different blocks. Multiplying by an odd number loses no bits of the settings'
    // fingerprint.
    std::uint64_t key = physics_.staticFingerprint() ^ (k.settings.fingerprint() * 31);
    std::vector<unsigned char> data;
    if (auto it = made_.find(key); it != made_.end()) {
        data = it->second;
        ++counts_.fromMemory;
    } else if (!cacheDir_.empty() && readCache(cacheFile(key), key, data)) {
        ++counts_.fromFile;
    } else {
        Result<std::vector<unsigned char>> built =
            buildNavMeshData(physics_.staticGeometry(), k.settings);
        if (!built) {
            reportError_("scene " + scene_ + ": " + built.error());
            return nullptr;
        }
        data = std::move(*built);
        ++counts_.built;
        if (!cacheDir_.empty()) writeCache(cacheFile(key), key, data);
    }
    Result<std::unique_ptr<NavMesh>> loaded = NavMesh::load(data);
    if (!loaded) {
        reportError_("scene " + scene_ + ": " + loaded.error());
        return nullptr;
    }
    k.mesh = std::move(*loaded);
    // Kept only once it has loaded, so a block that is not a mesh is never served from memory.
    made_[key] = std::move(data);
    return k.mesh.get();
}

// The file: the magic, the key, the data's size, the data. Anything else is not ours to use: it
// is built again and the file replaced.
bool NavWorld::readCache(const std::filesystem::path& file, std::uint64_t key,
                         std::vector<unsigned char>& data) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The header takes 8 + 16 = 24 bytes. Refusing shorter files keeps the subtraction below from
    // wrapping round, and the upper limit bounds what the resize can ask for.
    if (ec || size > kMaxFile || size < sizeof kMagic + 16) return false;
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof kMagic];
    std::uint64_t storedKey = 0, length = 0;
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey);
    in.read(reinterpret_cast<char*>(&length), sizeof length);
    // The length must match exactly: a file of 1024 bytes has to declare 1000, so one cut short or
    // with extra bytes is refused before any memory is taken for it.
    if (!in || std::memcmp(magic, kMagic, sizeof magic) != 0 || storedKey != key ||
        length != size - sizeof kMagic - 16)
        return false;
    data.resize(length);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(length));
    if (!in) return false;
    // A trial load whose mesh is thrown away: data with a good header that is still no mesh counts
    // as a miss and leads to a build, not to an error in mesh().
    return NavMesh::load(data).ok();
}

void NavWorld::writeCache(const std::filesystem::path& file, std::uint64_t key,
                          const std::vector<unsigned char>& data) {
    // A temporary file renamed over the real one: a reader never sees half a file.
    std::error_code ec;
    // An error here is not looked at, since opening the file below then fails and is reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::uint64_t length = data.size();
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&length), sizeof length);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!out) {
            cacheFailed(file, "the file cannot be written");
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        cacheFailed(file, ec.message());
        std::filesystem::remove(temp, ec);
    }
}

void NavWorld::cacheFailed(const std::filesystem::path& file, const std::string& why) {
    if (reportedCache_) return;
    reportedCache_ = true;
    reportError_("the navigation mesh could not be cached in " + file.string() + " (" + why +
                 "); it is built again on every run");
}

} // namespace lifesim
