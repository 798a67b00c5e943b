// The splash screen: fills its progress bar a tenth every 0.1 s of scaled time and moves on to
// the main menu once the bar reaches 0.9 (0.9 s after the screen's first frame when the bar
// starts at 0). The bar's range is scene data and is expected to run from 0 to 1; a range that
// ends below 0.9 never completes.
#pragma once

#include "platform/object.h"
#include "platform/ui/slider.h"

namespace lifesim {

class SplashScene : public Component {
    LIFESIM_COMPONENT(SplashScene)
public:
    Ref<Slider> slider; // "_Slider" in scene data: the progress bar

    Sequence lateStart();

    static void describe(Describe<SplashScene>& d) {
        d.field("_Slider", &SplashScene::slider);
        d.op("lateStart", &SplashScene::lateStart);
    }

protected:
    void onFirstFrame() override;
};

} // namespace lifesim
