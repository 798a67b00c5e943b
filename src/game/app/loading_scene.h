// The loading screen in front of the gameplay scene: fills its progress bar a tenth every 0.1 s of
// scaled time and loads the gameplay scene once the bar reaches 0.9 (0.9 s after the screen's
// first frame when the bar starts at 0). It leaves the time scale as it finds it, so a paused game
// (time scale 0) never gets past it. The bar is expected to run from 0 to 1.
#pragma once

#include "platform/object.h"
#include "platform/ui/slider.h"

namespace lifesim {

class LoadingScene : public Component {
    LIFESIM_COMPONENT(LoadingScene)
public:
    Ref<Slider> slider; // "_Slider" in scene data: the progress bar

    Sequence lateStart();

    static void describe(Describe<LoadingScene>& d) {
        d.field("_Slider", &LoadingScene::slider);
        d.op("lateStart", &LoadingScene::lateStart);
    }

protected:
    void onFirstFrame() override;
};

} // namespace lifesim
