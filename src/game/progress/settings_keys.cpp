/*
 * Reads and writes the player's sound, music and language choices through the shared key-value
 * store. Nothing is cached here, so each getter asks the store again. A setter changes only the
 * store; the engine takes the new value when apply runs.
 */
#include "game/progress/settings_keys.h"

#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/texts.h"

#include <algorithm>

namespace lifesim {

bool GameSettings::soundOn() {
    return KeyValueStore::shared().getInt(settings_keys::SoundOn, 1) != 0;
}

int GameSettings::musicVolume() {
    // Clamped on reading as well as on writing, since the store may hold a number that
    // setMusicVolume did not write.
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

int GameSettings::language() {
    return KeyValueStore::shared().getInt(settings_keys::Language, 0);
}

void GameSettings::setLanguage(int index) {
    KeyValueStore::shared().setInt(settings_keys::Language, index);
    KeyValueStore::shared().flush();
}

void GameSettings::apply(Engine& engine) {
    engine.setAudioMuted(!soundOn());
    engine.setMusicVolume(float(musicVolume()) / 100);
    Texts& texts = engine.texts();
    const std::vector<std::string> codes = texts.languages();
    if (codes.empty()) return;
    const int stored = language();
    // With 3 languages, a stored 5 or -1 selects codes.front(). The sign is tested first because
    // the cast would turn -1 into a huge index.
    texts.setLanguage(stored >= 0 && size_t(stored) < codes.size() ? codes[size_t(stored)]
                                                                   : codes.front());
}

} // namespace lifesim
