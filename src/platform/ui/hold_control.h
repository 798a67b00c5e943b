// An on-screen control that a finger (or the mouse) holds: while it is held it writes the
// player's input (platform/input_actions.h), as the keyboard would. A "stick" writes the walking
// axes, and the same values as steering and throttle, from where it is held relative to its
// centre; the others write their value while held and 0 (false) when let go.
//
// action: "stick" (moveX and moveY), "steer", "throttle" or "brake".
#pragma once

#include "platform/object.h"

namespace lifesim {

class HoldControl : public Component {
    LIFESIM_COMPONENT(HoldControl)
public:
    std::string action;
    float value = 1; // for steer and throttle: -1 to 1

    static void describe(Describe<HoldControl>& d) {
        d.field("action", &HoldControl::action).field("value", &HoldControl::value);
        d.check([](const HoldControl& h) -> Status {
            if (h.action != "stick" && h.action != "steer" && h.action != "throttle" &&
                h.action != "brake")
                return fail(
                    "action: expected \"stick\", \"steer\", \"throttle\" or \"brake\", found "
                    "\"" +
                    h.action + "\"");
            if (!(h.value >= -1 && h.value <= 1)) return fail("value: expected -1 to 1");
            return {};
        });
    }
};

} // namespace lifesim
