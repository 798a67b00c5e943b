// The walking character of the third-person controller package: it walks its object from the
// player's input (with the game world). The game itself only switches a character on and off,
// through its object's active flag, and places it by setting its object's world position and
// rotation.
#pragma once

#include "platform/object.h"

namespace lifesim {

class CharacterController : public Component {
    LIFESIM_COMPONENT(CharacterController)
public:
    float walkSpeed = 2; // scene units a second at full input

    static void describe(Describe<CharacterController>& d) {
        d.field("walkSpeed", &CharacterController::walkSpeed);
    }
};

} // namespace lifesim
