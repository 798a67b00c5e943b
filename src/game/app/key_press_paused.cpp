/*
 * Maps four configurable keys to fixed time scales; in a frame without a press the scale stays as
 * it is.
 */
#include "game/app/key_press_paused.h"

#include "platform/engine.h"

namespace lifesim {

void KeyPressPaused::onUpdate() {
    Engine& e = engine();
    if (e.keyDown(motionSlow0))
        e.setTimeScale(0);
    else if (e.keyDown(motionSlow1))
        e.setTimeScale(0.05f);
    else if (e.keyDown(motionMedium))
        e.setTimeScale(0.3f);
    else if (e.keyDown(motionFast))
        e.setTimeScale(1);
}

} // namespace lifesim
