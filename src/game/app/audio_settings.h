// Puts the player's stored sound settings (game/progress/settings_keys.h) into effect when its
// object is created: the mute and the music volume are engine globals, so once is enough for the
// run, and every scene where a run can begin carries one.
#pragma once

#include "platform/object.h"

namespace lifesim {

class AudioSettings : public Component {
    LIFESIM_COMPONENT(AudioSettings)

protected:
    void onCreated() override;
};

} // namespace lifesim
