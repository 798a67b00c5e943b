#include "engine/camera_clearance.h"
#include "engine/engine_internals.h"
#include "platform/engine.h"
#include "platform/vehicle/car_controller.h"

#include <cmath>

namespace lifesim {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kLookHeight = 1; // it looks at this point above the car's origin
} // namespace

void CarCamera::onLateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    Transform& t = transform();
    const Transform& ct = car->transform();
    Vec3 back = ct.forward();
    back.y = 0;
    back = back.length() > 1e-4f ? back * (1 / back.length()) : Vec3{0, 0, 1};
    Vec3 wanted = ct.position() - back * distance + Vec3{0, height, 0};
    if (snap_) {
        t.setPosition(wanted);
        snap_ = false;
    } else {
        float k = 1 - std::exp(-std::max(smoothing, 0.0f) * engine().deltaTime());
        t.setPosition(t.position() + (wanted - t.position()) * k);
    }
    // In front of any wall or building between the car and the camera (the line starts inside
    // the car's own body, so bodies do not count).
    t.setPosition(clearCameraPlace(internalsOf(*this).physics(),
                                   ct.position() + Vec3{0, kLookHeight, 0}, t.position(),
                                   RayTargets::Scenery));
    Vec3 look = ct.position() + Vec3{0, kLookHeight, 0} - t.position();
    float flat = std::sqrt(look.x * look.x + look.z * look.z);
    if (flat < 1e-4f && std::fabs(look.y) < 1e-4f) return;
    t.setRotation(Quat::euler(
        {std::atan2(-look.y, flat) * kDegrees, std::atan2(look.x, look.z) * kDegrees, 0}));
}

} // namespace lifesim
