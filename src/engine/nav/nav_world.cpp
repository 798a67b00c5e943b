/*
 * Gives each scene its two navigation meshes, one for walkers and one for cars, made on request
 * and reused when the same colliders and settings come back. A request works out a key from both,
 * tries memory, the baked folder and the cache folder in turn, and builds from the static
 * triangles when none has it. Whatever the source, the result is plain bytes, loaded into a mesh
 * at one place and then kept under the key. A change of scene drops the meshes but not the bytes.
 */
#include "engine/nav/nav_world.h"

#include "engine/physics/physics_world.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace lifesim {

namespace {

// A mesh file: the magic, the format's version, the key (the hash of the colliders and settings it
// was built from), the size of the data, the data (Detour's own). 8 bytes each, in the machine's
// order: the files are the game's own, made on the same kind of machine that reads them.
constexpr char kMagic[8] = {'l', 's', 'n', 'a', 'v', 'm', 's', 'h'};
constexpr std::uint64_t kVersion = 2;
// The magic's 8 bytes and three 8-byte numbers, so 32 in all.
constexpr std::uintmax_t kHeader = sizeof kMagic + 24;
constexpr std::uintmax_t kMaxFile = 64u << 20;

// Sixteen digits padded with zeros, plus the closing null, fill the 17 bytes: 255 gives
// 00000000000000ff.
std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

} // namespace

// The radius of 1.2 is 0.9, half the width of a 1.8 wide car, and 0.3 to spare; climb, slope and
// cell sizes stay those of NavSettings.
NavSettings carNavSettings() {
    NavSettings s;
    s.agentRadius = 1.2f;
    s.agentHeight = 1.6f;
    return s;
}

NavWorld::NavWorld(PhysicsWorld& physics, std::function<void(const std::string&)> reportError,
                   std::function<void(const std::string&)> reportNote,
                   std::filesystem::path cacheDir, std::filesystem::path bakedDir,
                   NavSettings walker, NavSettings car)
    : physics_(physics), reportError_(std::move(reportError)), reportNote_(std::move(reportNote)),
      cacheDir_(std::move(cacheDir)), bakedDir_(std::move(bakedDir)) {
    kinds_[0].settings = walker;
    kinds_[1].settings = car;
}

// Destroys the meshes, so a pointer got from mesh() must not be kept past this call. The bytes in
// made_ stay, and coming back to a scene with unchanged colliders needs no build.
void NavWorld::sceneChanged(const std::string& sceneName) {
    scene_ = sceneName;
    for (Kind& k : kinds_) {
        k.asked = false;
        k.mesh.reset();
    }
}

std::string NavWorld::fileName(std::uint64_t key) const {
    return "navmesh-" + scene_ + "-" + hex(key) + ".bin";
}

std::filesystem::path NavWorld::cacheFile(std::uint64_t key) const {
    return cacheDir_ / fileName(key);
}

const NavMesh* NavWorld::mesh(NavAgentKind kind) {
    Kind& k = kinds_[index(kind)];
    if (k.asked) return k.mesh.get();
    // Set before the attempt, so a failure is reported once and gives nullptr until
    // sceneChanged(), rather than a new build at each call.
    k.asked = true;
    // The settings are part of the key because both kinds share the same colliders; without them
    // the car would be given the walker's mesh.
    std::uint64_t key = physics_.staticFingerprint() ^ (k.settings.fingerprint() * 31);
    std::vector<unsigned char> data;
    if (auto it = made_.find(key); it != made_.end()) {
        data = it->second;
        ++counts_.fromMemory;
    } else if (!bakedDir_.empty() && readBaked(key, data)) {
        ++counts_.fromBaked;
    } else if (!cacheDir_.empty() && readMeshFile(cacheFile(key), key, data)) {
        ++counts_.fromFile;
    } else {
        // Reached also when a file was found but refused; what it left in data is replaced by the
        // build's result.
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
    // Done only once the load above has worked, so made_ holds nothing that fails to load.
    made_[key] = std::move(data);
    return k.mesh.get();
}

// A file that is not whole, not a mesh, of another version or built from other colliders is not
// ours to use: the mesh is built again (and a cache file replaced).
Status NavWorld::readMeshFile(const std::filesystem::path& file, std::uint64_t key,
                              std::vector<unsigned char>& data) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("it is not a regular file");
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFile)
        return fail("it is larger than " + std::to_string(kMaxFile) + " bytes");
    // Must come before the subtraction below, where a file shorter than 32 bytes would wrap round
    // to a huge unsigned size.
    if (size < kHeader) return fail("it is shorter than its header");
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof kMagic];
    std::uint64_t version = 0, storedKey = 0, length = 0;
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(&version), sizeof version);
    in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey);
    in.read(reinterpret_cast<char*>(&length), sizeof length);
    if (!in) return fail("it cannot be read");
    if (std::memcmp(magic, kMagic, sizeof magic) != 0) return fail("it is not a navigation mesh");
    if (version != kVersion)
        return fail("it is of version " + std::to_string(version) + ", not " +
                    std::to_string(kVersion));
    if (storedKey != key) return fail("it was built from other colliders or settings");
    // A file of 1032 bytes must say 1000. This also bounds the resize below by the file's real
    // size, at most 64 MiB, whatever number the header holds.
    if (length != size - kHeader) return fail("its size is not what its header gives");
    data.resize(length);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(length));
    if (!in) return fail("it cannot be read");
    // A trial only: the mesh made here is thrown away, and mesh() loads the bytes again.
    if (Result<std::unique_ptr<NavMesh>> mesh = NavMesh::load(data); !mesh)
        return fail("its mesh does not load: " + mesh.error());
    return {};
}

bool NavWorld::readBaked(std::uint64_t key, std::vector<unsigned char>& data) {
    const std::filesystem::path file = bakedDir_ / fileName(key);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        Status read = readMeshFile(file, key, data);
        if (read) return true;
        reportError_("the baked navigation mesh " + file.string() + " is not used (" +
                     read.error() + "); it is built again");
        return false;
    }
    // Baked meshes of this scene, but none of its colliders as they stand: older than the scene.
    const std::string prefix = "navmesh-" + scene_ + "-";
    for (const auto& entry : std::filesystem::directory_iterator(bakedDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            reportNote_("navigation: none of the meshes baked in " + bakedDir_.string() +
                        " was built from scene " + scene_ +
                        " as it stands (lifesim --bake-navmesh makes them again); building it");
            break;
        }
    }
    return false;
}

void NavWorld::writeCache(const std::filesystem::path& file, std::uint64_t key,
                          const std::vector<unsigned char>& data) {
    // A temporary file renamed over the real one: a reader never sees half a file.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // In the same folder as the real file, so the rename stays within one file system.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        std::uint64_t length = data.size();
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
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

// sceneChanged() does not clear the flag, so later failures stay silent for as long as this object
// lives.
void NavWorld::cacheFailed(const std::filesystem::path& file, const std::string& why) {
    if (reportedCache_) return;
    reportedCache_ = true;
    reportError_("the navigation mesh could not be cached in " + file.string() + " (" + why +
                 "); it is built again on every run");
}

} // namespace lifesim
