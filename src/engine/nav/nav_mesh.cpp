/*
 * Turns the static triangles of a level into a walkable mesh with Recast and answers nearest-point
 * and path queries on it with Detour. buildNavMeshData first has checkNavBuildBounds estimate the
 * cost, then voxelises the triangles, filters and shrinks the walkable area, and packs the
 * resulting polygons into one block of bytes. NavMesh::load makes a searchable mesh from such a
 * block, without needing the geometry again. The fingerprint is a hash of the settings that shape
 * the mesh and of the builder's version, so it changes when they do. Distances are in world units
 * outside the build, while much of Recast's configuration counts in cells.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lifesim {

namespace {

constexpr std::uint64_t kBuilderVersion = 1; // bump when the build changes its output
// Bounds the polygons a path may cross and also the corners it may have, since findPath sizes both
// of its stack arrays by it.
constexpr int kMaxPathPolys = 512;
// The nodes one search may open; when they run out, Detour gives the path to the nearest polygon
// it reached.
constexpr int kMaxNodes = 4096;
// Half sizes of the search box: 4 to each side in x and z, 8 up and 8 down. A point at height 0
// can find floor between -8 and 8.
constexpr float kSearchExtents[3] = {4, 8, 4}; // how far off the mesh an end may be
constexpr unsigned short kWalkable = 1;

// Frees what Recast allocates, whichever way the build ends.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Rounds to a whole number without an exponent. The messages use it for cell counts and MiB as
// well as for metres.
std::string metres(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

} // namespace

// What a build would take, from the level's extent and its triangles' footprints; it is refused
// before Recast starts when any of these passes its bound, so no level can make the build run out
// of memory or time (or pass the limits of Recast's and Detour's own number types).
Status checkNavBuildBounds(const StaticGeometry& g, const NavSettings& s) {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    const size_t vertexCount = g.vertices.size() / 3;
    if (g.triangles.size() / 3 > kNavMaxTriangles)
        return fail("the level has " + std::to_string(g.triangles.size() / 3) +
                    " triangles to walk on, more than the " + std::to_string(kNavMaxTriangles) +
                    " a navigation mesh may be built from");
    for (size_t i = 0; i < vertexCount; ++i)
        for (int a = 0; a < 3; ++a) {
            const float v = g.vertices[3 * i + a];
            // The isfinite test is needed beside the comparison, which is false for NaN. Past this
            // loop every coordinate is finite, which the sums below rely on.
            if (!std::isfinite(v) || std::fabs(v) > kNavMaxCoordinate)
                return fail("the level's geometry reaches " + metres(v) + " m from the origin, " +
                            "beyond the " + metres(kNavMaxCoordinate) +
                            " m a navigation mesh may cover");
            // The first vertex starts the range, so a level from x = 100 to 110 counts as 10 wide,
            // not as 110 measured from the origin.
            lo[a] = i == 0 ? v : std::min(lo[a], v);
            hi[a] = i == 0 ? v : std::max(hi[a], v);
        }
    // Kept in double and compared with the limits there, because Recast later turns the same
    // quotients into ints. Rounding up and adding one keeps the estimate at or above Recast's own
    // count: 10 m in cells of 0.25 gives 41 where Recast takes 40.
    const double width = std::ceil((double(hi[0]) - lo[0]) / s.cellSize) + 1;
    const double depth = std::ceil((double(hi[2]) - lo[2]) / s.cellSize) + 1;
    const double tall = std::ceil((double(hi[1]) - lo[1]) / s.cellHeight) + 1;
    const std::string extent = metres(double(hi[0]) - lo[0]) + " x " +
                               metres(double(hi[2]) - lo[2]) + " m (" + metres(width) + " x " +
                               metres(depth) + " cells)";
    if (width > kNavMaxGridSide || depth > kNavMaxGridSide)
        return fail("the level spans " + extent + ", beyond the " +
                    std::to_string(kNavMaxGridSide) + " cells a side of a navigation mesh");
    if (tall > kNavMaxHeightCells)
        return fail("the level's geometry is " + metres(double(hi[1]) - lo[1]) +
                    " m tall, beyond the " + metres(kNavMaxHeightCells * s.cellHeight) +
                    " m a navigation mesh may cover");
    // Every cell under a triangle's footprint may take a span: the sum bounds the rasterising's
    // time and the spans' memory.
    double footprint = 0;
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
        float tlo[2] = {0, 0}, thi[2] = {0, 0};
        for (int k = 0; k < 3; ++k) {
            const size_t v = size_t(g.triangles[t + size_t(k)]);
            // A negative index turns into a huge size_t, so this one comparison refuses it too. It
            // has to come before the reads below and before Recast, which does not check indices.
            if (v >= vertexCount) return fail("the level's geometry names a vertex it has not");
            const float x = g.vertices[3 * v], z = g.vertices[3 * v + 2];
            tlo[0] = k == 0 ? x : std::min(tlo[0], x);
            thi[0] = k == 0 ? x : std::max(thi[0], x);
            tlo[1] = k == 0 ? z : std::min(tlo[1], z);
            thi[1] = k == 0 ? z : std::max(thi[1], z);
        }
        // A footprint rarely starts on a cell's edge: one 4.9 cells wide that starts halfway into
        // a cell touches 6 cells, which is floor(4.9) + 2.
        footprint += (std::floor((double(thi[0]) - tlo[0]) / s.cellSize) + 2) *
                     (std::floor((double(thi[1]) - tlo[1]) / s.cellSize) + 2);
    }
    // The heightfield's column heads, the compact cells, distances and regions, then a span and
    // its compact copy for each footprint cell.
    const double bytes = width * depth * (sizeof(void*) + 4 + 2 + 2 + 1) + footprint * (16 + 12);
    // With 8-byte pointers, a grid of 1000 x 1000 cells takes 17 bytes a cell; a footprint of one
    // million cells adds 28 bytes each. Together that is 45,000,000 bytes, shown as 43 MiB.
    if (bytes > double(s.maxBuildBytes))
        return fail("the level spans " + extent + " with " + metres(footprint) +
                    " cells under its triangles: building its navigation mesh would take about " +
                    metres(bytes / (1 << 20)) + " MiB, more than the " +
                    std::to_string(s.maxBuildBytes >> 20) + " MiB a build may use");
    return {};
}

// maxBuildBytes is left out because it decides only whether a build may run, not what it makes. A
// new setting that shapes the mesh has to join this list.
std::uint64_t NavSettings::fingerprint() const {
    std::uint64_t hash = 1469598103934665603ull ^ kBuilderVersion;
    for (float v : {cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb, agentMaxSlope}) {
        std::uint32_t bits;
        // Hashes the exact bits of the float, taken lowest byte first by shifting, so the result
        // does not depend on the machine's byte order.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    return hash;
}

Result<std::vector<unsigned char>> buildNavMeshData(const StaticGeometry& g, const NavSettings& s) {
    const int vertexCount = int(g.vertices.size() / 3);
    const int triangleCount = int(g.triangles.size() / 3);
    if (triangleCount == 0) return fail("the scene has no static colliders to walk on");
    if (Status bounded = checkNavBuildBounds(g, s); !bounded)
        return fail("the navigation mesh is not built: " + bounded.error());
    // False turns off Recast's logging and timers.
    rcContext context(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh never promises more room than
    // the agent needs. With a cell size of 0.3 a radius of 0.5 becomes 2 cells; with a cell height
    // of 0.25 a climb of 0.4 becomes 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // An edge length of 12 world units, given in cells: 48 when a cell is 0.25.
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells. Isolated regions under 64 cells are dropped, and regions under 400
    // are merged into a neighbour where possible; at a cell size of 0.25, 64 cells are 4 square
    // metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(g.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts parts;
    // Must start at zero, Recast's unwalkable area: the marking below sets only the triangles that
    // are flat enough and leaves the others alone.
    std::vector<unsigned char> areas(size_t(triangleCount), 0);
    auto failedAt = [](const char* step) {
        return fail(std::string("the navigation mesh could not be built (") + step + ")");
    };
    if (!rcCreateHeightfield(&context, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                             cfg.cs, cfg.ch))
        return failedAt("heightfield");
    // The slope is judged by the triangle's upward normal, so its winding matters: a floor wound
    // to face down is not walkable.
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount,
                            g.triangles.data(), triangleCount, areas.data());
    // Steep triangles are rasterised too, since they are the walls and obstacles that cut into the
    // floor.
    if (!rcRasterizeTriangles(&context, g.vertices.data(), vertexCount, g.triangles.data(),
                              areas.data(), triangleCount, *parts.solid, cfg.walkableClimb))
        return failedAt("rasterising");
    // The order matters: this filter can make low obstacles walkable, and the ledge filter after
    // it must have the last word on spans beside a drop.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *parts.solid);
    // Each step works on what the one before it left in compact, and || stops at the first
    // failure. Eroding by the agent's radius lets later searches treat the agent as a point; the
    // regions need the distance field.
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                   *parts.compact) ||
        !rcErodeWalkableArea(&context, cfg.walkableRadius, *parts.compact) ||
        !rcBuildDistanceField(&context, *parts.compact) ||
        !rcBuildRegions(&context, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failedAt("regions");
    if (!rcBuildContours(&context, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *parts.contours) ||
        !rcBuildPolyMesh(&context, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
        !rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *parts.detail))
        return failedAt("polygons");
    // Every step can succeed and still leave nothing, for instance when erosion eats up each
    // narrow floor. Caught here, it gets a clearer message than a failed Detour step.
    if (parts.polys->npolys == 0)
        return fail("the navigation mesh is empty: no floor wide enough to walk on");
    // Detour's default filter passes only polygons with some flag set, so without this loop no
    // query would find any.
    for (int i = 0; i < parts.polys->npolys; ++i)
        parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

    // Zeroed, so there are no off-mesh links and the mesh is a single tile at the origin of the
    // tile grid.
    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // World units here, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* out = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &out, &size)) return failedAt("Detour data");
    // Detour allocated the block, so it is copied out and given back through dtFree.
    std::vector<unsigned char> data(out, out + size);
    dtFree(out);
    return data;
}

Result<std::unique_ptr<NavMesh>> NavMesh::load(const std::vector<unsigned char>& data) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    // Detour keeps (and frees) its own copy of the data.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!copy || data.empty()) {
        dtFree(copy);
        return fail("no navigation mesh data");
    }
    std::memcpy(copy, data.data(), data.size());
    nav->mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the copy once init succeeds. When init fails the copy
    // still belongs to this function, so it is freed here.
    if (dtStatusFailed(nav->mesh_->init(copy, int(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return fail("the navigation mesh data is not a mesh");
    }
    nav->query_ = dtAllocNavMeshQuery();
    // The mesh has taken over the copy by now, so nothing is freed by hand: on failure nav's
    // destructor releases query and mesh.
    if (dtStatusFailed(nav->query_->init(nav->mesh_, kMaxNodes)))
        return fail("the navigation mesh cannot be searched");
    return nav;
}

NavMesh::~NavMesh() {
    // The query holds a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
    int count = 0;
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // The cast picks Detour's public const getTile; the non-const one is private. A slot
        // without a tile has no header.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMesh::nearestPoint(Vec3 p, Vec3& onMesh) const {
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float at[3] = {p.x, p.y, p.z}, nearest[3];
    // Finding no polygon in the box still counts as success in Detour and leaves ref at 0, so both
    // are tested. On false, onMesh is unchanged.
    if (dtStatusFailed(query_->findNearestPoly(at, kSearchExtents, &filter, &ref, nearest)) || !ref)
        return false;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return true;
}

// True does not mean that the goal was reached: a partial path counts as well, and only its last
// corner tells where it ends. The first corner is the start moved onto the mesh, not from itself.
// On false, corners is empty.
bool NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtQueryFilter filter;
    float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    float startOn[3], endOn[3];
    dtPolyRef startRef = 0, endRef = 0;
    if (dtStatusFailed(
            query_->findNearestPoly(start, kSearchExtents, &filter, &startRef, startOn)) ||
        !startRef)
        return false;
    if (dtStatusFailed(query_->findNearestPoly(end, kSearchExtents, &filter, &endRef, endOn)) ||
        !endRef)
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, startOn, endOn, &filter, polys,
                                        &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // A partial path ends at the nearest point of the last polygon it reached.
    float goal[3] = {endOn[0], endOn[1], endOn[2]};
    // The last polygon differs from the goal's when no way connects them, when the search ran out
    // of nodes, or when the path was cut at kMaxPathPolys.
    if (polys[polyCount - 1] != endRef)
        query_->closestPointOnPoly(polys[polyCount - 1], endOn, goal, nullptr);
    float points[kMaxPathPolys * 3];
    int pointCount = 0;
    // Pulls the chain of polygons tight, so the points are the start, the turns and the goal
    // rather than one for each polygon crossed.
    if (dtStatusFailed(query_->findStraightPath(startOn, goal, polys, polyCount, points, nullptr,
                                                nullptr, &pointCount, kMaxPathPolys)))
        return false;
    for (int i = 0; i < pointCount; ++i)
        corners.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    return !corners.empty();
}

} // namespace lifesim
