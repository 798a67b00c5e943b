// The settings panel, reached from the main menu and from the pause panel: sound on or off (the
// engine's mute, which the pause's audio pause leaves alone), the music volume, the language of
// the texts (each press of its button the next one of the table), and the privacy policy. Every
// change takes effect at once and is kept (game/progress/settings_keys.h).
//
// Scene data opens and closes it (Open and Close, or an ObjectSwitch); whenever it is shown it
// shows the stored settings.
#pragma once

#include "platform/object.h"
#include "platform/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

class SettingsPanel : public Component {
    LIFESIM_COMPONENT(SettingsPanel)
public:
    Ref<Text> SoundLabel;          // "Sound: On" or "Sound: Off"
    Ref<Text> MusicLabel;          // "Music: 70%"
    Ref<Slider> MusicSlider;       // the music volume, 0 to 1
    Ref<Text> LanguageLabel;       // "Language: English", in the language it names
    std::string PrivacyPolicyLink; // the privacy policy page
    int MusicStep = 10;            // percent that MusicUp and MusicDown move the volume

    void Open();
    void Close();
    void ToggleSound();
    void MusicUp();
    void MusicDown();
    void SetMusicVolume(int percent);
    void NextLanguage();
    void OpenPrivacyPolicy();

    static void describe(Describe<SettingsPanel>& d) {
        d.field("SoundLabel", &SettingsPanel::SoundLabel)
            .field("MusicLabel", &SettingsPanel::MusicLabel)
            .field("MusicSlider", &SettingsPanel::MusicSlider)
            .field("LanguageLabel", &SettingsPanel::LanguageLabel)
            .field("PrivacyPolicyLink", &SettingsPanel::PrivacyPolicyLink)
            .field("MusicStep", &SettingsPanel::MusicStep);
        d.op("Open", &SettingsPanel::Open)
            .op("Close", &SettingsPanel::Close)
            .op("ToggleSound", &SettingsPanel::ToggleSound)
            .op("MusicUp", &SettingsPanel::MusicUp)
            .op("MusicDown", &SettingsPanel::MusicDown)
            .op("SetMusicVolume", &SettingsPanel::SetMusicVolume)
            .op("NextLanguage", &SettingsPanel::NextLanguage)
            .op("OpenPrivacyPolicy", &SettingsPanel::OpenPrivacyPolicy);
    }

protected:
    void onEnabled() override;

private:
    void show();
};

} // namespace lifesim
