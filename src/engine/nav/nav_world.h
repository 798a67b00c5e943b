// The scene's navigation: its meshes (one for walkers, one for cars, which keep further from the
// walls), each made from the static colliders the first time something asks after the scene loads
// (by then the scene's first frame has switched on what it shows), and kept per scene. A mesh
// already made for the same geometry and settings is taken from memory or from the cache folder
// (one file per scene and geometry) instead of being built again.
#pragma once

#include "engine/nav/nav_mesh.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace lifesim {

class PhysicsWorld;

// Who the mesh is for: the mesh of each keeps its own distance from walls and edges.
enum class NavAgentKind { Walker, Car };

// A car's mesh: as a walker's, but kept further from the walls (a car is about 1.8 wide).
NavSettings carNavSettings();

class NavWorld {
public:
    // cacheDir empty: meshes are kept in memory only.
    NavWorld(PhysicsWorld& physics, std::function<void(const std::string&)> reportError,
             std::filesystem::path cacheDir, NavSettings walker = {},
             NavSettings car = carNavSettings());

    // A new scene: its mesh is made when first asked for.
    void sceneChanged(const std::string& sceneName);
    // The mesh of the scene as it stands; nullptr (reported once) when it has none.
    const NavMesh* mesh(NavAgentKind kind = NavAgentKind::Walker);
    const NavSettings& settings(NavAgentKind kind = NavAgentKind::Walker) const {
        return kinds_[index(kind)].settings;
    }
    std::filesystem::path cacheFile(std::uint64_t key) const;

    struct Counts {
        int built = 0;    // built with Recast
        int fromFile = 0; // read back from the cache folder
        int fromMemory = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    bool readCache(const std::filesystem::path& file, std::uint64_t key,
                   std::vector<unsigned char>& data) const;
    void writeCache(const std::filesystem::path& file, std::uint64_t key,
                    const std::vector<unsigned char>& data);
    void cacheFailed(const std::filesystem::path& file, const std::string& why);

    struct Kind {
        NavSettings settings;
        bool asked = false; // the mesh of this scene has been made, or found impossible
        std::unique_ptr<NavMesh> mesh;
    };
    static int index(NavAgentKind kind) { return kind == NavAgentKind::Car ? 1 : 0; }

    PhysicsWorld& physics_;
    std::function<void(const std::string&)> reportError_;
    std::filesystem::path cacheDir_;
    Kind kinds_[2];
    std::string scene_;
    bool reportedCache_ = false; // a cache folder that cannot be written is said once a run
    std::map<std::uint64_t, std::vector<unsigned char>> made_; // by key, for this run
    Counts counts_;
};

} // namespace lifesim
