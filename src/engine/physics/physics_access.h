// The physics world's side door into the components it simulates.
#pragma once

#include "platform/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace lifesim {

// Hands out references into the components' own fields, so a write lands in the component at once
// with no setter run; the walking and car code reports speeds and grounding this way.
struct PhysicsAccess {
    static Vec3& velocity(Rigidbody& b) { return b.velocity_; }
    static bool& velocitySet(Rigidbody& b) { return b.velocitySet_; }
    // Returned by value, unlike its neighbours: callers can read this flag but not change it.
    static bool startsFrozen(const Rigidbody& b) { return b.freezeAll_; }
    static float& currentSpeed(CarController& c) { return c.currentSpeed_; }
    static bool& grounded(CharacterController& c) { return c.grounded_; }
    static float& walkedSpeed(CharacterController& c) { return c.speed_; }
};

} // namespace lifesim
