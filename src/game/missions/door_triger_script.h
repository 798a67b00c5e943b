// A door that opens for the walking character: its controller is disabled in the scene data and
// the first "HPlayer" entry enables it, which plays the controller's animation. Nothing disables it
// again, so later entries change nothing. Every entry writes the entering object's tag to the log.
#pragma once

#include "platform/animator.h"
#include "platform/object.h"

namespace lifesim {

class DoorTriger_script : public Component {
    LIFESIM_COMPONENT(DoorTriger_script)
public:
    Ref<Animator> DoorAnimator; // the door's controller

    static void describe(Describe<DoorTriger_script>& d) {
        d.field("DoorAnimator", &DoorTriger_script::DoorAnimator);
    }

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace lifesim
