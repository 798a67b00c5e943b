// Buttons of the test screens: each operation loads one test scene.
#pragma once

#include "platform/object.h"

namespace lifesim {

class ButtonScript : public Component {
    LIFESIM_COMPONENT(ButtonScript)
public:
    void LoadStage1();
    void LoadStage2();
    void LoadStage3();
    void LoadStage4();
    void LoadStage5();
    void LoadStage6();

    // Binds each text name to its method. The text is a separate string, so renaming a method does
    // not rename the operation, and a further method needs its own entry here to be found by name.
    static void describe(Describe<ButtonScript>& d) {
        d.op("LoadStage1", &ButtonScript::LoadStage1).op("LoadStage2", &ButtonScript::LoadStage2);
        d.op("LoadStage3", &ButtonScript::LoadStage3).op("LoadStage4", &ButtonScript::LoadStage4);
        d.op("LoadStage5", &ButtonScript::LoadStage5).op("LoadStage6", &ButtonScript::LoadStage6);
    }
};

} // namespace lifesim
