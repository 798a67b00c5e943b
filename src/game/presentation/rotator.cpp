/*
 * Advances the clock first, then adds the curve's value there, times speed, to the yaw read back
 * from the transform.
 */
#include "game/presentation/rotator.h"

#include "platform/engine.h"

namespace lifesim {

void Rotator::onUpdate() {
    time += engine().deltaTime();
    float c = curve.evaluate(time);
    float yaw = transform().eulerAngles().y;
    transform().setRotation(Quat::euler({0, yaw + c * speed, 0}));
}

} // namespace lifesim
