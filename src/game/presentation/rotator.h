// Turns an object about the vertical axis by a rate read from a curve: each frame the object's
// yaw grows by curve(time) x speed degrees, where time is the scaled time since the component
// started. Pitch and roll are removed on the first frame. While the game is paused the time
// stands still but the object keeps turning by the curve's value at that time.
#pragma once

#include "platform/animation_curve.h"
#include "platform/object.h"

namespace lifesim {

class Rotator : public Component {
    LIFESIM_COMPONENT(Rotator)
public:
    AnimationCurve curve; // turn per frame, in degrees, over time
    float speed = 0;      // multiplier of the curve's value

private:
    float time = 0; // scaled seconds since the component started

public:
    static void describe(Describe<Rotator>& d) {
        d.field("curve", &Rotator::curve).field("speed", &Rotator::speed);
    }

protected:
    void onUpdate() override;
};

} // namespace lifesim
