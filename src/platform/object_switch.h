// Lets scene data switch its own object on and off: a button bound to SetActive with 1 shows the
// object, with 0 hides it (a panel that a menu button opens and its close button shuts). The call
// reaches the switch while its object is inactive, so a hidden panel can be shown this way.
// SetChildrenActive switches every child instead and leaves the object itself on, so an animation
// event can hide a prop's parts and show them again (a barrier pole's bar).
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class ObjectSwitch : public Component {
    LIFESIM_COMPONENT(ObjectSwitch)
public:
    void SetActive(int active) { gameObject().setActive(active != 0); }
    void SetChildrenActive(int active) {
        // The children as they are now: a child's hooks may move others.
        std::vector<GameObject*> children;
        for (size_t i = 0; i < gameObject().childCount(); ++i)
            children.push_back(gameObject().child(i));
        for (GameObject* child : children)
            if (child) child->setActive(active != 0);
    }

    static void describe(Describe<ObjectSwitch>& d) {
        d.op("SetActive", &ObjectSwitch::SetActive)
            .op("SetChildrenActive", &ObjectSwitch::SetChildrenActive);
    }
};

} // namespace lifesim
