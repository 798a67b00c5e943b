#include "engine/camera_clearance.h"
#include "engine/engine_internals.h"
#include "platform/engine.h"
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kLookHeight = 1;  // it looks at this point above the car's origin
constexpr float kLookAhead = 2;   // and this far ahead of it, so the road ahead stays in view
constexpr float kReturnSpeed = 6; // metres a second it moves back out once the scenery is past
// The camera keeps this far from scenery it passes, so a lamp post, a trunk or a parked car
// beside its way never fills the view; and it comes no nearer the car than kNearest.
constexpr float kClearance = 0.8f;
constexpr float kNearest = 2;
} // namespace

void CarCamera::onLateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    Transform& t = transform();
    const Transform& ct = car->transform();
    Vec3 facing = ct.forward();
    facing.y = 0;
    bool level = facing.length() > 1e-4f;
    // The car's heading; a car on its nose or its tail keeps the heading it had.
    float heading = level ? std::atan2(facing.x, facing.z) : yaw_;
    if (snap_) {
        yaw_ = heading;
        reach_ = distance;
    } else {
        // Turns after the car's heading, the shortest way round; it keeps no distance behind:
        // however fast the car goes, the camera stands `distance` behind it.
        float k = 1 - std::exp(-std::max(smoothing, 0.0f) * engine().deltaTime());
        yaw_ += std::remainder(heading - yaw_, 2 * 3.14159265358979323846f) * k;
    }
    Vec3 back{std::sin(yaw_), 0, std::cos(yaw_)};
    Vec3 pivot = ct.position() + Vec3{0, kLookHeight, 0};
    Vec3 wanted = pivot - back * distance + Vec3{0, height - kLookHeight, 0};
    // In front of any wall, post or trunk between the car and that place, and clear of what
    // stands beside the way (the line starts inside the car's own body, so bodies do not
    // count): at once when it comes in, easing back out once the way is clear.
    PhysicsWorld& physics = internalsOf(*this).physics();
    Vec3 clear = clearCameraPlace(physics, pivot, wanted, RayTargets::Scenery);
    float full = (wanted - pivot).length(), room = (clear - pivot).length();
    RayHit hit;
    float along = 1;
    if (physics.sweepSphere(pivot, wanted, kClearance, hit, along, RayTargets::Scenery))
        room = std::min(room, along * full);
    room = std::max(room, std::min(kNearest, full));
    reach_ = snap_ ? room : std::min(room, reach_ + kReturnSpeed * engine().deltaTime());
    snap_ = false;
    if (full > 1e-4f) t.setPosition(pivot + (wanted - pivot) * (reach_ / full));
    Vec3 look = pivot + back * kLookAhead - t.position();
    float flat = std::sqrt(look.x * look.x + look.z * look.z);
    if (flat < 1e-4f && std::fabs(look.y) < 1e-4f) return;
    t.setRotation(Quat::euler(
        {std::atan2(-look.y, flat) * kDegrees, std::atan2(look.x, look.z) * kDegrees, 0}));
}

} // namespace lifesim
