/*
 * Writes sound and music changes to GameSettings, applies them to the engine and redraws the
 * panel. The redraw comes last and reads GameSettings again, so the labels and slider follow what
 * was kept, not what was asked for.
 */
#include "game/menus/settings_panel.h"

#include "game/progress/settings_keys.h"
#include "platform/engine.h"

namespace lifesim {

void SettingsPanel::onEnabled() {
    show();
}

void SettingsPanel::Open() {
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
    // From 70 with the default step of 10 this asks for 80; the sum is passed on without a range
    // check here.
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

void SettingsPanel::OpenPrivacyPolicy() {
    engine().openUrl(PrivacyPolicyLink);
}

void SettingsPanel::show() {
    const int volume = GameSettings::musicVolume();
    if (SoundLabel) SoundLabel->text = GameSettings::soundOn() ? "Sound: On" : "Sound: Off";
    if (MusicLabel) MusicLabel->text = "Music: " + std::to_string(volume) + "%";
    if (MusicSlider) MusicSlider->setValue(float(volume) / 100);
}

} // namespace lifesim
