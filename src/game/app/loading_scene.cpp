/*
 * Starts lateStart on the first frame and leaves the filling and the scene request to the shared
 * fillProgressBar.
 */
#include "game/app/loading_scene.h"

#include "game/app/progress_bar.h"
#include "game/app/scene_names.h"

namespace lifesim {

void LoadingScene::onFirstFrame() {
    startSequence(lateStart(), "lateStart");
}

Sequence LoadingScene::lateStart() {
    return fillProgressBar(*this, slider, "loading screen", scenes::GamePlay);
}

} // namespace lifesim
