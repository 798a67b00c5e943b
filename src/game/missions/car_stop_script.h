// A driving destination: the driven car ("player") arriving fades the screen (held 1 s), is
// brought to a crawl and frozen dead, and the car controls go invisible. 0.8 s later the next
// mission object comes on and the car is free, with its own top speed again; 0.5 s after that the
// destination deactivates itself, or, with IsComplete_With_Text, the wife's line follows 0.8 s
// later and the level completes 3 s after it (5.1 s from the arrival); that destination stays and
// serves every later arrival the same way. With lvl3 the arrival also shows the leave-car button at
// once.
#pragma once

#include "platform/object.h"

namespace lifesim {

class CarStopScript : public Component {
    LIFESIM_COMPONENT(CarStopScript)
    Ref<GameObject> Car; // the car that arrived; set at run time

public:
    Ref<GameObject> Next_Obj;          // the next mission object
    bool lvl3 = false;                 // the arrival also shows the leave-car button
    Ref<GameObject> CarLeavBtn;        // the leave-car button
    bool IsComplete_With_Text = false; // the arrival ends the level with the wife's line

    Sequence DelayInRccControls();
    Sequence DelayInGameComplete();

    static void describe(Describe<CarStopScript>& d) {
        d.field("Next_Obj", &CarStopScript::Next_Obj)
            .field("lvl3", &CarStopScript::lvl3)
            .field("CarLeavBtn", &CarStopScript::CarLeavBtn)
            .field("IsComplete_With_Text", &CarStopScript::IsComplete_With_Text);
        d.op("DelayInRccControls", &CarStopScript::DelayInRccControls)
            .op("DelayInGameComplete", &CarStopScript::DelayInGameComplete);
    }

protected:
    void onTriggerEnter(Collider& other) override;

private:
    // The arriving car's top speed, given back when it is released: the crawl holds only while
    // the car is held, so the player drives on at the car's own speed.
    float carTopSpeed_ = 0;
    bool crawling_ = false;
};

} // namespace lifesim
