#include "game/app/progress_bar.h"

#include "platform/engine.h"

#include <string>

namespace lifesim {

Sequence fillProgressBar(const Component& screen, Ref<Slider> bar, std::string_view screenName,
                         std::string_view nextScene) {
    if (!bar) {
        screen.logError("has no _Slider set, so the " + std::string(screenName) +
                        " never moves on");
        co_return;
    }
    while (true) {
        co_await WaitForSeconds{0.1};
        // 32-bit arithmetic on purpose: from 0, the ninth step gives 0.90000010, which passes.
        bar->setValue(bar->value() + 0.1f);
        if (bar->value() >= 0.9f) screen.engine().loadScene(nextScene);
    }
}

} // namespace lifesim
