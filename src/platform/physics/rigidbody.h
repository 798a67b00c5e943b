// A rigid body: makes its object (and the colliders on it and its children) move under physics.
// Constraints freeze position and rotation axes; the game uses two settings: every axis frozen
// (a car held dead where it stands) and none.
#pragma once

#include "platform/object.h"

namespace lifesim {

enum class RigidbodyConstraints { None, FreezeAll };

class Rigidbody : public Component {
    LIFESIM_COMPONENT(Rigidbody)
public:
    float mass = 1;
    bool isKinematic = false; // moved by code, pushes others, is not pushed
    bool useGravity = true;

    RigidbodyConstraints constraints() const { return constraints_; }
    // Freezing stops the body at once (its velocities become zero).
    void setConstraints(RigidbodyConstraints c);
    // World velocity, scene units a second, as the last physics step left it.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) {
        velocity_ = v;
        velocitySet_ = true;
    }

    static void describe(Describe<Rigidbody>& d) {
        d.field("mass", &Rigidbody::mass)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("useGravity", &Rigidbody::useGravity)
            .field("freezeAll", &Rigidbody::freezeAll_);
    }

protected:
    // The body is in the physics world while it is active and enabled.
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    friend struct PhysicsAccess; // the physics world reads and writes the body's state
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool freezeAll_ = false; // scene data: start frozen
    Vec3 velocity_;
    bool velocitySet_ = false; // by code since the last step
};

} // namespace lifesim
