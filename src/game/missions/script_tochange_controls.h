// The hand-over from walking to driving: when the object tagged "Jani" arrives, the screen fades
// (held 1 s) and half a second later, while it is still covered, that object and this volume are
// switched off, the player sits in the current car with its controls shown, and the next mission
// object comes on.
#pragma once

#include "platform/object.h"

namespace lifesim {

class ScriptTochangeControls : public Component {
    LIFESIM_COMPONENT(ScriptTochangeControls)
    Ref<GameObject> Obj; // the object that entered; set at run time

public:
    Ref<GameObject> Next_Obj; // the next mission object

    Sequence DelayInChangeCam();

    static void describe(Describe<ScriptTochangeControls>& d) {
        d.field("Next_Obj", &ScriptTochangeControls::Next_Obj);
        d.op("DelayInChangeCam", &ScriptTochangeControls::DelayInChangeCam);
    }

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace lifesim
