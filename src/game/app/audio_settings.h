// Puts the player's stored settings (game/progress/settings_keys.h: the sound, the music volume
// and the language) into effect when its object is created, the first object of its scene. They
// are engine globals, so once would be enough for a run, but a run may begin in any scene (a
// level entered straight from the command line or a script), so every scene carries one.
#pragma once

#include "platform/object.h"

namespace lifesim {

class AudioSettings : public Component {
    LIFESIM_COMPONENT(AudioSettings)

protected:
    void onCreated() override;
};

} // namespace lifesim
