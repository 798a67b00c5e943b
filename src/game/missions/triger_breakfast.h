// A trigger volume in front of an indoor choice: the breakfast table, the wardrobe, a shop's door.
// When the walking character ("HPlayer") enters it, it fades the screen, retires (its box
// collider off, its first child hidden) and opens what it guards: Breakfast_panel when
// isBreakFast is set, or Anm when IsFlower or Isring is set (those two fade a second time). The
// flags are looked at in that order and the first one set decides; with none set the trigger
// never retires and only fades, at every entry. Every entry writes the entering object's tag.
//
// LevelCompleteFunction, bound to the wardrobe's choice buttons, ends the outfit mission: the
// message on the instruction line, the level complete, and PanelTohide hidden 0.5 s later.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Triger_breakfast : public Component {
    LIFESIM_COMPONENT(Triger_breakfast)
public:
    Ref<GameObject> Breakfast_panel; // opened in the panel variant
    bool isBreakFast = false;        // panel variant
    bool IsFlower = false;           // flower variant
    bool Isring = false;             // ring variant
    Ref<GameObject> Anm;             // opened in the flower and ring variants
    Ref<GameObject> PanelTohide;     // hidden 0.5 s after the outfit mission ends

    void LevelCompleteFunction();
    Sequence DelyPanel();

    static void describe(Describe<Triger_breakfast>& d) {
        d.field("Breakfast_panel", &Triger_breakfast::Breakfast_panel)
            .field("isBreakFast", &Triger_breakfast::isBreakFast)
            .field("IsFlower", &Triger_breakfast::IsFlower)
            .field("Isring", &Triger_breakfast::Isring)
            .field("Anm", &Triger_breakfast::Anm)
            .field("PanelTohide", &Triger_breakfast::PanelTohide);
        d.op("LevelCompleteFunction", &Triger_breakfast::LevelCompleteFunction)
            .op("DelyPanel", &Triger_breakfast::DelyPanel);
    }

protected:
    void onTriggerEnter(Collider& other) override;

private:
    // Switches the volume off and hides the first child; false when either is missing.
    [[nodiscard]] bool retire();
};

} // namespace lifesim
