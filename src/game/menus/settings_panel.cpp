/*
 * Each change goes the same way: the new value is stored through GameSettings, applied to the
 * engine, and the panel is drawn again from the stored settings. The redraw comes last so that the
 * labels and the slider show the value just stored; the panel keeps no copy of its own.
 */
#include "game/menus/settings_panel.h"

#include "game/progress/settings_keys.h"
#include "platform/engine.h"
#include "platform/texts.h"

#include <algorithm>

namespace lifesim {

void SettingsPanel::onEnabled() {
    show();
}

void SettingsPanel::Open() {
    // The show that follows also refreshes a panel that was already open.
    gameObject().setActive(true);
    show();
}

void SettingsPanel::Close() {
    gameObject().setActive(false);
}

void SettingsPanel::ToggleSound() {
    GameSettings::setSoundOn(!GameSettings::soundOn());
    GameSettings::apply(engine());
    show();
}

void SettingsPanel::MusicUp() {
    SetMusicVolume(GameSettings::musicVolume() + MusicStep);
}

void SettingsPanel::MusicDown() {
    SetMusicVolume(GameSettings::musicVolume() - MusicStep);
}

void SettingsPanel::SetMusicVolume(int percent) {
    GameSettings::setMusicVolume(percent);
    GameSettings::apply(engine());
    show();
}

void SettingsPanel::NextLanguage() {
    const std::vector<std::string> codes = engine().texts().languages();
    if (codes.empty()) return;
    const auto shown = std::find(codes.begin(), codes.end(), engine().texts().language());
    // A current language missing from the list starts over at entry 0. Otherwise the index moves
    // on by one and wraps: with 3 languages, entry 2 gives (2 + 1) % 3 = 0. The empty list has
    // already returned, so the remainder never divides by zero.
    const auto next = shown == codes.end() ? 0 : (shown - codes.begin() + 1) % codes.size();
    GameSettings::setLanguage(int(next));
    GameSettings::apply(engine());
    show();
}

void SettingsPanel::OpenPrivacyPolicy() {
    engine().openUrl(PrivacyPolicyLink);
}

void SettingsPanel::show() {
    const int volume = GameSettings::musicVolume();
    Texts& texts = engine().texts();
    if (SoundLabel)
        SoundLabel->text =
            texts.text(GameSettings::soundOn() ? "settings.soundOn" : "settings.soundOff");
    if (MusicLabel) MusicLabel->text = texts.text("settings.music", {std::to_string(volume)});
    // The cast comes before the division to keep the fraction: 70 gives 0.7, where whole numbers
    // would give 0.
    if (MusicSlider) MusicSlider->setValue(float(volume) / 100);
    if (LanguageLabel)
        LanguageLabel->text = texts.text("settings.language", {texts.text("language.name")});
}

} // namespace lifesim
