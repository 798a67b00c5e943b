/*
 * Passes button presses to the ads manager, looked up afresh at each press and skipped when null.
 * Rewards come back separately: ShowReward only asks for a video, and the count rises later, when
 * the manager raises its event. The count and the availability message share one label, so each
 * overwrites the other.
 */
#include "game/monetisation/sample_scene.h"

#include "game/monetisation/admob_mediation.h"
#include "game/progress/preferences.h"
#include "platform/engine.h"
#include "platform/texts.h"

#include <string>

namespace lifesim {

void SampleScene::onEnabled() {
    subscription_ =
        AdmobMediation::OnRewardedVideoCompletedEvent.connect([this] { RewardToUser(); });
}

void SampleScene::onDisabled() {
    // From here until the next onEnabled, rewards that fall due are not counted by this panel.
    subscription_.end();
}

void SampleScene::RewardToUser() {
    // Counted even without a label, so after two unshown rewards the third writes 3.
    ++reward;
    if (rewardText) rewardText->text = std::to_string(reward);
}

void SampleScene::ShowReward() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowRewarded();
}

void SampleScene::CheckReward() {
    AdmobMediation* ads = AdmobMediation::Instance(engine());
    bool available = ads && ads->IsRewardedVideoAvailable();
    if (rewardText)
        rewardText->text = engine().texts().text(available ? "sample.rewardAvailable"
                                                           : "sample.rewardNotAvailable");
}

// A banner and an interstitial only while the ads are not removed, as everywhere in the game;
// the rewarded video is the player's own choice and stays.
void SampleScene::ShowBanner() {
    if (Preferences::Instance()->RemoveAds() != 0) return;
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowBanner();
}

void SampleScene::ShowInt() {
    if (Preferences::Instance()->RemoveAds() != 0) return;
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowInterstitial();
}

void SampleScene::HideBanner() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->HideBanner();
}

} // namespace lifesim
