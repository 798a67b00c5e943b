/*
 * Hands the engine to GameSettings::apply when the component is created.
 */
#include "game/app/audio_settings.h"

#include "game/progress/settings_keys.h"

namespace lifesim {

void AudioSettings::onCreated() {
    GameSettings::apply(engine());
}

} // namespace lifesim
