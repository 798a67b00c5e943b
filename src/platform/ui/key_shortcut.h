// A keyboard shortcut for the button on its object: in the window, the key presses the button
// when the button can be pressed (E for a pick-up button, Escape for pause or back). With
// onFocusLost the window also presses it when it loses the focus (the pause button), so a game
// left in the background waits for the player.
#pragma once

#include "platform/object.h"

namespace lifesim {

class KeyShortcut : public Component {
    LIFESIM_COMPONENT(KeyShortcut)
public:
    KeyCode key = KeyCode::None;
    bool onFocusLost = false;

    static void describe(Describe<KeyShortcut>& d) {
        d.field("key", &KeyShortcut::key).field("onFocusLost", &KeyShortcut::onFocusLost);
    }
};

} // namespace lifesim
