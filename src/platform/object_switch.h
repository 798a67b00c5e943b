// Lets scene data switch its own object on and off: a button bound to SetActive with 1 shows the
// object, with 0 hides it (a panel that a menu button opens and its close button shuts). The call
// reaches the switch while its object is inactive, so a hidden panel can be shown this way.
#pragma once

#include "platform/object.h"

namespace lifesim {

class ObjectSwitch : public Component {
    LIFESIM_COMPONENT(ObjectSwitch)
public:
    void SetActive(int active) { gameObject().setActive(active != 0); }

    static void describe(Describe<ObjectSwitch>& d) { d.op("SetActive", &ObjectSwitch::SetActive); }
};

} // namespace lifesim
