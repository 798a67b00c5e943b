// The newspaper on the doorstep: the walking character stepping into its volume sees the prompt
// "Pickup the news paper" and the pick-up button (whose press runs the gameplay manager's
// PickButtonFunc). Stepping out hides only the button; the prompt stays until other code changes
// it. Every entry writes the entering object's tag to the log.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

namespace lifesim {

class Obj_pickerScript : public Component {
    LIFESIM_COMPONENT(Obj_pickerScript)
public:
    Ref<GameObject> Pick_button; // the HUD's pick-up button
    Ref<Text> Ins_text;          // the prompt; its parent object is the prompt panel

    static void describe(Describe<Obj_pickerScript>& d) {
        d.field("Pick_button", &Obj_pickerScript::Pick_button)
            .field("Ins_text", &Obj_pickerScript::Ins_text);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace lifesim
