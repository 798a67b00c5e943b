// A button: pressing it runs its bound operations in order. A press reaches it only while its
// object is active in the hierarchy and the button is enabled and interactable.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class Button : public Component {
    LIFESIM_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<OperationCall> onClick;

    bool canBePressed() const { return isActiveAndEnabled() && interactable; }
    // Runs the bound operations when the button can be pressed; returns whether it could.
    bool press();

    static void describe(Describe<Button>& d) {
        d.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    }
};

} // namespace lifesim
