#include "engine/camera_clearance.h"

#include <algorithm>

namespace lifesim {

namespace {
constexpr float kMargin = 0.3f;  // kept between the camera and the wall it stops at
constexpr float kInside = 0.02f; // a hit this close to the pivot: the pivot is inside a collider
// The ball round the camera that no collider may reach into: the near plane's corners with room
// to spare, so a camera beside a wall never shows the wall's inside across the screen.
constexpr float kBall = 0.2f;
constexpr int kSteps = 24; // the most times the camera comes in a little to clear that ball
} // namespace

Vec3 clearCameraPlace(PhysicsWorld& physics, Vec3 pivot, Vec3 wanted, RayTargets blocking) {
    Vec3 way = wanted - pivot;
    float length = way.length();
    if (length < 1e-4f) return wanted;
    float keep = length;
    RayHit hit;
    // Both ways: a line that only grazes a post's round side may be seen from one end only.
    if (physics.raycast(pivot, wanted, hit, blocking) ||
        physics.raycast(wanted, pivot, hit, blocking)) {
        float reach = (hit.point - pivot).length();
        if (reach < kInside) return wanted;
        // Short of the wall by the margin, or halfway to it where the wall is nearer than that.
        keep = std::min(reach > 2 * kMargin ? reach - kMargin : reach / 2, length);
    }
    const float step = std::max(0.1f, keep / kSteps);
    while (keep > 0 && physics.overlapsBall(pivot + way * (keep / length), kBall, blocking))
        keep = std::max(keep - step, 0.0f);
    return pivot + way * (keep / length);
}

} // namespace lifesim
