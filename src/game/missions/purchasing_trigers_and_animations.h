// A property for sale. When the walking character ("HPlayer") or the driven car ("player") comes
// into the volume, the buy dialog slides in (its world x to 300 in 1 s) with the offer text, and
// the gameplay manager learns which property the player stands at (PropertyPurchaseInt = a);
// leaving slides it out again (x to -403). The buy button calls the manager's
// PurchasePropertyToShowFunction, which calls PurchaseFunctionOnButton of the property entered
// last: the gates open, the dialog slides out, the property's cut scene plays for 3 s with the
// ownership message, and 0.5 s later the level completes and the trigger deactivates itself.
// A property bought is not remembered: it is bought again in the next play of the level.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

class PurchasingTrigersAndAnimations : public Component {
    LIFESIM_COMPONENT(PurchasingTrigersAndAnimations)
public:
    Ref<GameObject> Gates;         // removed by the purchase
    Ref<GameObject> DialogToBuy;   // the buy dialog; its first child carries the offer's label
    Ref<GameObject> CutScenToShow; // shown for 3 s after the purchase
    int a = 0;                     // this trigger's entry in the manager's PropertyTriger
    Ref<Text> InstructionText;     // the ownership message; its parent is the message box
    std::string InstText;          // the offer text

    void OPenDialogPanel();
    void CloseDialogPanel();
    void PurchaseFunctionOnButton();
    Sequence DelayInCutScen();

    static void describe(Describe<PurchasingTrigersAndAnimations>& d) {
        d.field("Gates", &PurchasingTrigersAndAnimations::Gates)
            .field("DialogToBuy", &PurchasingTrigersAndAnimations::DialogToBuy)
            .field("CutScenToShow", &PurchasingTrigersAndAnimations::CutScenToShow)
            .field("a", &PurchasingTrigersAndAnimations::a)
            .field("InstructionText", &PurchasingTrigersAndAnimations::InstructionText)
            .text("InstText", &PurchasingTrigersAndAnimations::InstText);
        d.op("OPenDialogPanel", &PurchasingTrigersAndAnimations::OPenDialogPanel)
            .op("CloseDialogPanel", &PurchasingTrigersAndAnimations::CloseDialogPanel)
            .op("PurchaseFunctionOnButton",
                &PurchasingTrigersAndAnimations::PurchaseFunctionOnButton)
            .op("DelayInCutScen", &PurchasingTrigersAndAnimations::DelayInCutScen);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void slideDialog(float x);
};

} // namespace lifesim
