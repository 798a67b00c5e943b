#include "game/app/splash_scene.h"

#include "game/app/scene_names.h"
#include "platform/engine.h"

namespace lifesim {

void SplashScene::onFirstFrame() {
    startSequence(lateStart(), "lateStart");
}

Sequence SplashScene::lateStart() {
    if (!slider) {
        logError("has no _Slider set, so the splash screen never moves on");
        co_return;
    }
    while (true) {
        co_await WaitForSeconds{0.1};
        // 32-bit arithmetic on purpose: from 0, the ninth step gives 0.90000010, which passes.
        slider->setValue(slider->value() + 0.1f);
        if (slider->value() >= 0.9f) engine().loadScene(scenes::MainMenu);
    }
}

} // namespace lifesim
