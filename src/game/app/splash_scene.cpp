/*
 * Starts lateStart on the first frame and leaves the filling and the scene request to the shared
 * fillProgressBar.
 */
#include "game/app/splash_scene.h"

#include "game/app/progress_bar.h"
#include "game/app/scene_names.h"

namespace lifesim {

void SplashScene::onFirstFrame() {
    startSequence(lateStart(), "lateStart");
}

Sequence SplashScene::lateStart() {
    return fillProgressBar(*this, slider, "splash screen", scenes::MainMenu);
}

} // namespace lifesim
