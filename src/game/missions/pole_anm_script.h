// A barrier pole: it goes up ("PolUp" true) when the walking character or the driven car enters its
// volume and down when either leaves. It keeps no count of what is inside, so the first tagged
// object to leave lowers the pole even while another is still in the volume.
#pragma once

#include "platform/animator.h"
#include "platform/object.h"

namespace lifesim {

class PoleAnmScript : public Component {
    LIFESIM_COMPONENT(PoleAnmScript)
public:
    Ref<Animator> PoleAnm; // the pole's controller, with the boolean parameter "PolUp"

    static void describe(Describe<PoleAnmScript>& d) {
        d.field("PoleAnm", &PoleAnmScript::PoleAnm);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void setPoleUp(bool up);
};

} // namespace lifesim
