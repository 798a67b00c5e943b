#include "game/menus/main_menu_ui.h"

#include "game/app/scene_names.h"
#include "game/monetisation/admob_mediation.h"
#include "game/progress/preferences.h"
#include "platform/engine.h"

namespace lifesim {

// The click is ready, and heard, as soon as the menu is there: a button pressed before the menu's
// first frame clicks too.
void MainMenuUI::onCreated() {
    srcBtnClick = &gameObject().addComponent<AudioSource>();
    // The gameplay scene pauses the audio when a level is complete; the menu is heard again.
    engine().setAudioPaused(false);
}

void MainMenuUI::onFirstFrame() {
    engine().setTimeScale(1);
    if (Preferences::Instance()->RemoveAds() != 0) {
        if (removeadBtn) removeadBtn->setActive(false);
        return;
    }
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) {
        ads->ShowBanner();
        bannerShown_ = true;
    }
}

void MainMenuUI::onDisabled() {
    hideBanner();
}

// The banner belongs to this screen: it goes when the player leaves the menu.
void MainMenuUI::hideBanner() {
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->HideBanner();
}

void MainMenuUI::onUpdate() {
    // The menu takes a fresh look at the store once a frame. Ads removed meanwhile (a purchase, or
    // one restored from an earlier install) take the remove-ads button and the banner away at once.
    if (Preferences::Instance()->RemoveAds() == 0) return;
    if (removeadBtn && removeadBtn->activeSelf()) removeadBtn->setActive(false);
    hideBanner();
}

void MainMenuUI::btn_Play() {
    PlaySound();
    engine().loadScene(scenes::LevelSelection);
}

void MainMenuUI::btn_RemoveAds() {
    PlaySound(); // the flag itself changes only through removeAdsFunctoin
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->MoreFun();
}

void MainMenuUI::btn_rate_Now() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->RateUs();
}

void MainMenuUI::QuitFunction() {
    PlaySound();
    startSequence(QuitTimeDelay(), "QuitTimeDelay");
}

void MainMenuUI::PlaySound() {
    if (!srcBtnClick) return;
    srcBtnClick->clip = BtnClickClip;
    srcBtnClick->play();
}

void MainMenuUI::removeAdsFunctoin() {
    Preferences::Instance()->setRemoveAds(1);
}

Sequence MainMenuUI::QuitTimeDelay() {
    co_await WaitForSeconds{2};
    engine().quit();
}

} // namespace lifesim
