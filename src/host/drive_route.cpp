/*
 * Plans a car's route as a list of corners, then limits its speed along that route from the
 * braking distance to each corner and to the end.
 */
#include "host/drive_route.h"

#include "engine/nav/nav_world.h"
#include "host/script_movement.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

Result<std::vector<Vec3>> planDriveRoute(World& world, const std::string& who, Vec3 at, Vec3 goal,
                                         double reach, double slack) {
    const NavMesh* carMesh = world.navigation().mesh(NavAgentKind::Car);
    const NavMesh* walkMesh = world.navigation().mesh(NavAgentKind::Walker);
    if (!carMesh && !walkMesh) return std::vector<Vec3>{at, goal};
    std::vector<Vec3> corners;
    float gap = 1e30f;
    for (const NavMesh* mesh : {carMesh, walkMesh}) {
        std::vector<Vec3> found;
        if (!mesh || !mesh->findPath(at, goal, found)) continue;
        float g = flatDistance(found.back(), goal);
        if (g < gap) {
            gap = g;
            corners = std::move(found);
        }
        // The cars' mesh is tried first, so a path of its own ending within reach keeps the
        // walkers' mesh from being asked.
        if (gap <= reach) break;
    }
    if (corners.empty()) return fail(noPathReason(who, at, goal));
    if (gap > reach + slack) return fail(noPathReason(who, at, goal, gap));
    corners.push_back(goal);
    return corners;
}

float routeSpeed(const PathFollower& path, Vec3 at, float top, float room, float deceleration) {
    // Braking from v takes v²/2a, hence the root. The extra 1 keeps the car rolling when no room
    // is left.
    float wanted = std::min(top, std::sqrt(2 * deceleration * std::max(room, 0.0f)) + 1);
    float before = flatDistance(at, path.place());
    const auto& corners = path.corners();
    // Stops short of the last corner, the goal, which `room` covers.
    for (std::size_t c = path.nextCorner(); c + 1 < corners.size() && before < 60; ++c) {
        before += flatDistance(c == path.nextCorner() ? path.place() : corners[c - 1], corners[c]);
        float turn = path.turnAt(c);
        // With top 20, a turn of 55 gives 20 * (1 - 0.5) = 10.
        float atCorner = turn < 15 ? top : std::max(4.0f, top * (1 - turn / 110));
        wanted = std::min(wanted, std::sqrt(atCorner * atCorner + 2 * deceleration * before));
    }
    return wanted;
}

} // namespace lifesim
