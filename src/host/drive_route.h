// What a driver plans before and while it drives: the route on the navigation meshes from where
// the car stands to its goal, and the speed the route allows at each point (able to slow for each
// corner ahead and to stop at the goal). The drive command and the keyboard bot both use them.
#pragma once

#include "engine/world.h"
#include "host/path_follower.h"

#include <string>

namespace lifesim {

// Corners from `at` to `goal`: the cars' mesh keeps clear of walls; where it does not reach near
// enough to the goal (a narrow yard), the walkers' mesh may; with no mesh at all the route goes
// straight there. The goal itself ends the list. Why not, when no path ends within
// reach + slack of the goal (who names the car in that message).
[[nodiscard]] Result<std::vector<Vec3>> planDriveRoute(World& world, const std::string& who,
                                                       Vec3 at, Vec3 goal, double reach,
                                                       double slack);

// The fastest the car may go on the way: able to slow to each corner's speed within the next
// 60 units and to stop within `room`, braking at `deceleration` units/s².
float routeSpeed(const PathFollower& path, Vec3 at, float top, float room, float deceleration);

} // namespace lifesim
