// Spins an object at a constant angle per frame about its own local axes (wheels and other turning
// props). The angle does not depend on frame time or the time scale: the object also turns while
// the game is paused, and turns faster at higher frame rates.
#pragma once

#include "platform/object.h"

namespace lifesim {

class WheelMover : public Component {
    LIFESIM_COMPONENT(WheelMover)
public:
    float turnSpeed = 10; // degrees per frame
    bool X = false;       // the local axes to turn about, in this order
    bool Y = false;
    bool Z = false;
    float direction = 1; // the sign or factor of the turn

    static void describe(Describe<WheelMover>& d) {
        d.field("turnSpeed", &WheelMover::turnSpeed).field("X", &WheelMover::X);
        d.field("Y", &WheelMover::Y).field("Z", &WheelMover::Z);
        d.field("direction", &WheelMover::direction);
    }

protected:
    void onUpdate() override;
};

} // namespace lifesim
