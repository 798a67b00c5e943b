// The player's settings: kept in the same key-value store as the progress, under keys of their own
// that Preferences never writes, so a progress save cannot overwrite them. Each change is flushed
// at once.
//
//   key                     default  meaning
//   "settings.sound"        1        0: every sound is muted; anything else: sound on
//   "settings.musicVolume"  100      music loudness in percent; outside 0..100: the nearer end
//   "settings.language"     0        the language the texts are shown in: its place in
//                                    data/lang/languages.json (0, the first, is English); one
//                                    the table does not have: the first
#pragma once

#include <string_view>

namespace lifesim {

class Engine;

namespace settings_keys {

inline constexpr std::string_view SoundOn = "settings.sound";
inline constexpr std::string_view MusicVolume = "settings.musicVolume";
inline constexpr std::string_view Language = "settings.language";

} // namespace settings_keys

struct GameSettings {
    static bool soundOn();
    static int musicVolume(); // 0 to 100
    static void setSoundOn(bool on);
    static void setMusicVolume(int percent); // clamped to 0..100
    static int language();                   // as stored; apply reads it against the table
    static void setLanguage(int index);
    // Puts the stored settings into effect: the engine's mute, music volume and language.
    static void apply(Engine& engine);
};

} // namespace lifesim
