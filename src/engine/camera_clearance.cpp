#include "engine/camera_clearance.h"

#include <algorithm>

namespace lifesim {

namespace {
constexpr float kMargin = 0.3f;  // kept between the camera and the wall it stops at
constexpr float kNearest = 0.4f; // never nearer to the pivot than this
constexpr float kInside = 0.02f; // a hit this close to the pivot: the pivot is inside a collider
} // namespace

Vec3 clearCameraPlace(PhysicsWorld& physics, Vec3 pivot, Vec3 wanted, RayTargets blocking) {
    Vec3 way = wanted - pivot;
    float length = way.length();
    if (length < 1e-4f) return wanted;
    RayHit hit;
    if (!physics.raycast(pivot, wanted, hit, blocking)) return wanted;
    float reach = (hit.point - pivot).length();
    if (reach < kInside) return wanted;
    float keep = std::clamp(reach - kMargin, std::min(kNearest, length), length);
    return pivot + way * (keep / length);
}

} // namespace lifesim
