// A navigation mesh: built with Recast from level geometry, searched with Detour. Its data is a
// plain byte block, so it can be kept in a file and loaded again without building.
#pragma once

#include "engine/physics/physics_world.h"
#include "platform/math.h"
#include "platform/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace lifesim {

// The bounds of one build, whatever the level: the cells a side, the height it covers, the
// triangles it reads and the memory it may take (docs/architecture.md, "Navigation").
inline constexpr float kNavMaxCoordinate = 20'000;
inline constexpr int kNavMaxGridSide = 16'384;
inline constexpr int kNavMaxHeightCells = 8'000; // below Recast's span heights (13 bits)
inline constexpr std::size_t kNavMaxTriangles = 2'000'000;
inline constexpr std::size_t kNavMaxBuildBytes = std::size_t(1) << 30;

// What the mesh is built for: one agent size walks it (the character; the cars keep to the
// wide roads).
struct NavSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45; // degrees
    // The most memory a build may take by its estimate; it changes no mesh, only which are built.
    std::size_t maxBuildBytes = kNavMaxBuildBytes;
    // Changes with any setting that shapes the mesh and with the builder's version.
    std::uint64_t fingerprint() const;
};

// Fails, saying which bound and by how much, when building a mesh from this geometry would pass
// one of the bounds above.
Status checkNavBuildBounds(const StaticGeometry& geometry, const NavSettings& settings);

// Builds the mesh data from triangles; the reason when it would pass its bounds or Recast cannot.
Result<std::vector<unsigned char>> buildNavMeshData(const StaticGeometry& geometry,
                                                    const NavSettings& settings);

class NavMesh {
public:
    // Takes mesh data (built or read back); the reason when it is not a mesh.
    static Result<std::unique_ptr<NavMesh>> load(const std::vector<unsigned char>& data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The corners of the shortest path on the mesh from near `from` to near `to`, both ends
    // included; false when either end is off the mesh. A target beyond the reach of the start's
    // part of the mesh gives the path to the nearest point it can reach.
    bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    // The point of the mesh nearest to p (within a few units); false when there is none.
    bool nearestPoint(Vec3 p, Vec3& onMesh) const;
    int polygonCount() const;

private:
    NavMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

} // namespace lifesim
