/*
 * Reads and writes the audio settings straight in the store, with no cached copy; the setters
 * leave the engine as it is until apply runs.
 */
#include "game/progress/settings_keys.h"

#include "platform/engine.h"
#include "platform/key_value_store.h"

#include <algorithm>

namespace lifesim {

bool GameSettings::soundOn() {
    return KeyValueStore::shared().getInt(settings_keys::SoundOn, 1) != 0;
}

int GameSettings::musicVolume() {
    // Clamped on reading too, because the store can hold any integer: 250 reads as 100.
    return std::clamp(KeyValueStore::shared().getInt(settings_keys::MusicVolume, 100), 0, 100);
}

void GameSettings::setSoundOn(bool on) {
    KeyValueStore::shared().setInt(settings_keys::SoundOn, on ? 1 : 0);
    KeyValueStore::shared().flush();
}

void GameSettings::setMusicVolume(int percent) {
    KeyValueStore::shared().setInt(settings_keys::MusicVolume, std::clamp(percent, 0, 100));
    KeyValueStore::shared().flush();
}

void GameSettings::apply(Engine& engine) {
    engine.setAudioMuted(!soundOn());
    // The engine gets a fraction: 70 percent becomes 0.7.
    engine.setMusicVolume(float(musicVolume()) / 100);
}

} // namespace lifesim
