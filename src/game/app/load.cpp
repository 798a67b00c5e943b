/*
 * Starts one sequence on the first frame, which waits and then requests the scene.
 */
#include "game/app/load.h"

#include "game/app/scene_names.h"
#include "platform/engine.h"

namespace lifesim {

void Load::onFirstFrame() {
    startSequence(firstFrame());
}

Sequence Load::firstFrame() {
    co_await WaitForSeconds{5};
    engine().loadScene(scenes::SampleScene);
}

} // namespace lifesim
