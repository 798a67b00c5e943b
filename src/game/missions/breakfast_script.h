// The breakfast panel. The player taps the food buttons in order: a tapped button flies to its
// place in 1 s while it shrinks away in 2 s, and on arrival a celebration effect flashes for
// 0.5 s, the served dish shows and the next button becomes usable. The finishing button hides the
// panel (it stays active, only its canvas group turns transparent), remarks "Yummy", fades the
// screen and completes the level, 3.8 s after the tap.
//
// Which effect flashes is drawn at each tap and kept in one field: two taps less than a second
// apart both flash, and put out, the effect of the later tap.
#pragma once

#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <vector>

namespace lifesim {

class Breakfast_script : public Component {
    LIFESIM_COMPONENT(Breakfast_script)
public:
    std::vector<Ref<GameObject>> BreakFastButtons; // the food buttons in tap order
    std::vector<Ref<GameObject>> BreakFast_Ready;  // the served dish of each food
    std::vector<Vec3> Target_pos;                  // where each food button flies (local)
    bool isLast = false;                           // read by nothing
    Ref<CanvasGroup> BreakFast_Panel;              // the panel as a whole
    Ref<Text> FoodRemarks_text;                    // the remark; its parent is the remark box
    std::vector<Ref<GameObject>> Particles;        // the effects; entries 0 and 1 are drawn

private:
    int Pr_Str = 0; // the effect drawn by the latest food tap

public:
    void ButtonToMoveObj(int i); // food button i
    void LevelEndFunction();     // the finishing button
    Sequence DelyInParticle();
    Sequence DelayInLeveComplete();

    static void describe(Describe<Breakfast_script>& d) {
        d.field("BreakFastButtons", &Breakfast_script::BreakFastButtons)
            .field("BreakFast_Ready", &Breakfast_script::BreakFast_Ready)
            .field("Target_pos", &Breakfast_script::Target_pos)
            .field("isLast", &Breakfast_script::isLast)
            .field("BreakFast_Panel", &Breakfast_script::BreakFast_Panel)
            .field("FoodRemarks_text", &Breakfast_script::FoodRemarks_text)
            .field("Particles", &Breakfast_script::Particles);
        d.op("ButtonToMoveObj", &Breakfast_script::ButtonToMoveObj)
            .op("LevelEndFunction", &Breakfast_script::LevelEndFunction)
            .op("DelyInParticle", &Breakfast_script::DelyInParticle)
            .op("DelayInLeveComplete", &Breakfast_script::DelayInLeveComplete);
    }

private:
    void arrived(int i); // food i has reached its place
};

} // namespace lifesim
