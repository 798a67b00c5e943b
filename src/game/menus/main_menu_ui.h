// The main menu: play, remove ads, more games, rate and quit, a click sound on every button but
// rate, and a banner ad unless ads are removed. The banner goes when the player leaves the menu.
//
// The exit-confirmation panel is scene data: the menu's buttons open and close it, and its yes
// button calls QuitFunction, which quits 2 s after the press. Leaving the menu within the 2 s
// ends the wait without quitting.
#pragma once

#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/object.h"

namespace lifesim {

class MainMenuUI : public Component {
    LIFESIM_COMPONENT(MainMenuUI)
public:
    AudioClip* BtnClickClip = nullptr; // click sound of the menu buttons
    Ref<AudioSource> srcBtnClick;      // added to this object when the menu comes to life
    Ref<GameObject> ExitPanel;         // the exit-confirmation panel; scene data switches it
    Ref<GameObject> removeadBtn;       // hidden when ads are removed

    void btn_Play();
    void btn_RemoveAds();
    void btn_More_Fun();
    void btn_rate_Now();
    void QuitFunction();
    void PlaySound();
    void removeAdsFunctoin();
    Sequence QuitTimeDelay();

    static void describe(Describe<MainMenuUI>& d) {
        d.field("BtnClickClip", &MainMenuUI::BtnClickClip)
            .field("ExitPanel", &MainMenuUI::ExitPanel)
            .field("removeadBtn", &MainMenuUI::removeadBtn);
        d.op("btn_Play", &MainMenuUI::btn_Play)
            .op("btn_RemoveAds", &MainMenuUI::btn_RemoveAds)
            .op("btn_More_Fun", &MainMenuUI::btn_More_Fun)
            .op("btn_rate_Now", &MainMenuUI::btn_rate_Now)
            .op("QuitFunction", &MainMenuUI::QuitFunction)
            .op("PlaySound", &MainMenuUI::PlaySound)
            .op("removeAdsFunctoin", &MainMenuUI::removeAdsFunctoin)
            .op("QuitTimeDelay", &MainMenuUI::QuitTimeDelay);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisabled() override;

private:
    void hideBanner();

    bool bannerShown_ = false; // this visit asked for a banner that is still up
};

} // namespace lifesim
