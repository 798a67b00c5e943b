// The scene's navigation: its meshes (one for walkers, one for cars, which keep further from the
// walls), each made from the static colliders the first time something asks after the scene loads
// (by then the scene's first frame has switched on what it shows), and kept per scene. A mesh
// already made for the same geometry and settings is taken from memory, from the meshes baked
// into the data (data/navmesh, written by `lifesim --bake-navmesh`) or from the cache folder (one
// file per scene and geometry) instead of being built again. A baked file is used only when it is
// whole and was built from the same colliders and settings; otherwise the mesh is built and a log
// line says why.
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
    // cacheDir empty: meshes are kept in memory only; bakedDir empty: no baked meshes.
    NavWorld(PhysicsWorld& physics, std::function<void(const std::string&)> reportError,
             std::function<void(const std::string&)> reportNote, std::filesystem::path cacheDir,
             std::filesystem::path bakedDir = {}, NavSettings walker = {},
             NavSettings car = carNavSettings());

    // A new scene: its mesh is made when first asked for.
    void sceneChanged(const std::string& sceneName);
    // The mesh of the scene as it stands; nullptr (reported once) when it has none.
    const NavMesh* mesh(NavAgentKind kind = NavAgentKind::Walker);
    const NavSettings& settings(NavAgentKind kind = NavAgentKind::Walker) const {
        return kinds_[index(kind)].settings;
    }
    std::filesystem::path cacheFile(std::uint64_t key) const;
    // The file's name, in the cache folder as among the baked meshes.
    std::string fileName(std::uint64_t key) const;

    struct Counts {
        int built = 0;     // built with Recast
        int fromFile = 0;  // read back from the cache folder
        int fromBaked = 0; // read from the meshes baked into the data
        int fromMemory = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    // Reads a mesh file; fails with what is wrong with it.
    [[nodiscard]] static Status readMeshFile(const std::filesystem::path& file, std::uint64_t key,
                                             std::vector<unsigned char>& data);
    bool readBaked(std::uint64_t key, std::vector<unsigned char>& data);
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
    std::function<void(const std::string&)> reportNote_;
    std::filesystem::path cacheDir_;
    std::filesystem::path bakedDir_;
    Kind kinds_[2];
    std::string scene_;
    bool reportedCache_ = false; // a cache folder that cannot be written is said once a run
    std::map<std::uint64_t, std::vector<unsigned char>> made_; // by key, for this run
    Counts counts_;
};

} // namespace lifesim
