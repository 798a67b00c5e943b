// The walking character of the third-person controller package: a kinematic capsule that walks
// its object from the player's input (InputActions::moveX/moveY, relative to the view of the
// active camera), turns to face where it walks, collides with the world and stays on the ground.
// It is a collider too: trigger volumes see it (its object carries the tag "HPlayer").
// Its object's origin is at the character's feet; the capsule stands on it (center is the middle
// of the capsule). The game switches the character on and off through its object's active flag
// and places it by setting its object's world position and rotation.
#pragma once

#include "platform/physics/collider.h"

namespace lifesim {

class CharacterController : public Collider {
    LIFESIM_COMPONENT(CharacterController)
public:
    float walkSpeed = 2;   // scene units a second at full input
    float turnSpeed = 900; // degrees a second: about a fifth of a second to turn round
    float radius = 0.3f;
    float height = 1.8f; // including both caps
    float stepHeight = 0.3f;

    CharacterController() { center = {0, 0.9f, 0}; }
    bool isGrounded() const { return grounded_; }
    // How fast it went over the ground in the last physics step (units a second): what a walk or
    // run clip keeps its pace by. Blocked by a wall, it is the speed it slides at.
    float speed() const { return speed_; }

    static void describe(Describe<CharacterController>& d) {
        d.field("walkSpeed", &CharacterController::walkSpeed)
            .field("turnSpeed", &CharacterController::turnSpeed)
            .field("radius", &CharacterController::radius)
            .field("height", &CharacterController::height)
            .field("stepHeight", &CharacterController::stepHeight)
            .field("center", &CharacterController::center);
    }

private:
    friend struct PhysicsAccess;
    bool grounded_ = false;
    float speed_ = 0;
};

} // namespace lifesim
