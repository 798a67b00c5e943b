// Debug keys for the global time scale. Every frame it tests its four keys in order and acts on
// the first one that went down in this frame, ignoring the rest.
#pragma once

#include "platform/keys.h"
#include "platform/object.h"

namespace lifesim {

class KeyPressPaused : public Component {
    LIFESIM_COMPONENT(KeyPressPaused)
public:
    KeyCode motionSlow0 = KeyCode::Alpha7;  // time scale 0
    KeyCode motionSlow1 = KeyCode::Alpha8;  // time scale 0.05
    KeyCode motionMedium = KeyCode::Alpha9; // time scale 0.3
    KeyCode motionFast = KeyCode::Alpha0;   // time scale 1

    static void describe(Describe<KeyPressPaused>& d) {
        d.field("motionSlow0", &KeyPressPaused::motionSlow0)
            .field("motionSlow1", &KeyPressPaused::motionSlow1)
            .field("motionMedium", &KeyPressPaused::motionMedium)
            .field("motionFast", &KeyPressPaused::motionFast);
    }

protected:
    void onUpdate() override;
};

} // namespace lifesim
