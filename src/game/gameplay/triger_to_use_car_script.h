// A drivable car's enter trigger, on a child of the car's root. The walking character ("HPlayer")
// stepping into it offers the get-in button and makes this car the current one; stepping out hides
// the button again. The get-in button (through the gameplay manager) calls ActionButton, which
// hands the controls to this car and hides the walking character; a hand-over that has already
// hidden the character calls ActionFunction instead.
//
// The car is the trigger's parent object: it carries the car controller. The gameplay manager's
// RccCarsForReal entry for this car number has to name that same root, since getting out reaches
// the car through it.
#pragma once

#include "platform/object.h"

namespace lifesim {

class TrigerToUSecarScript : public Component {
    LIFESIM_COMPONENT(TrigerToUSecarScript)
public:
    int a = 0;                         // this car's number
    Ref<GameObject> CameraRcc;         // carries the car camera
    Ref<GameObject> StoreOtherGameObj; // the last "HPlayer" that entered; set at run time
    Ref<GameObject> RccCanVAS;         // the car HUD, shown on getting in
    Ref<GameObject> MiniMapCamera;     // carries the minimap switched to the car
    Ref<GameObject> ParticlObj;        // the marker shown while the car waits for the player
    // Scene references that no operation reads.
    Ref<GameObject> RemoveCarButton;
    Ref<GameObject> HmPlayerCanvas;
    Ref<GameObject> LeavCarButton;
    Ref<GameObject> ProtocolCar;

    void ActionButton();   // gets the player in, hiding the walking character's root
    void ActionFunction(); // gets the player in, leaving the walking character alone
    void ActiveParticle(); // shows the marker again

    static void describe(Describe<TrigerToUSecarScript>& d) {
        d.field("a", &TrigerToUSecarScript::a)
            .field("CameraRcc", &TrigerToUSecarScript::CameraRcc)
            .field("RccCanVAS", &TrigerToUSecarScript::RccCanVAS)
            .field("MiniMapCamera", &TrigerToUSecarScript::MiniMapCamera)
            .field("ParticlObj", &TrigerToUSecarScript::ParticlObj)
            .field("RemoveCarButton", &TrigerToUSecarScript::RemoveCarButton)
            .field("HmPlayerCanvas", &TrigerToUSecarScript::HmPlayerCanvas)
            .field("LeavCarButton", &TrigerToUSecarScript::LeavCarButton)
            .field("ProtocolCar", &TrigerToUSecarScript::ProtocolCar);
        d.op("ActionButton", &TrigerToUSecarScript::ActionButton)
            .op("ActionFunction", &TrigerToUSecarScript::ActionFunction)
            .op("ActiveParticle", &TrigerToUSecarScript::ActiveParticle);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // Getting in; hideWalker says whether the walking character's root is deactivated.
    void getIn(bool hideWalker);
};

} // namespace lifesim
