/*
 * Applies up to three turns in sequence, so a later axis is one already tilted by the earlier
 * turns.
 */
#include "game/presentation/wheel_mover.h"

namespace lifesim {

void WheelMover::onUpdate() {
    float angle = turnSpeed * direction;
    if (X) transform().rotateLocal({angle, 0, 0});
    if (Y) transform().rotateLocal({0, angle, 0});
    if (Z) transform().rotateLocal({0, 0, angle});
}

} // namespace lifesim
