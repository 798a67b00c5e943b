#include "game/monetisation/sample_scene.h"

#include "game/monetisation/admob_mediation.h"
#include "platform/engine.h"

#include <string>

namespace lifesim {

// Also when the world goes without running hooks: the event is static and must not keep a
// callback into a freed panel.
SampleScene::~SampleScene() {
    unsubscribe();
}

void SampleScene::onEnabled() {
    unsubscribe();
    subscription_ =
        AdmobMediation::OnRewardedVideoCompletedEvent.subscribe([this] { RewardToUser(); });
}

void SampleScene::onDisabled() {
    unsubscribe();
}

void SampleScene::unsubscribe() {
    if (subscription_ == 0) return;
    AdmobMediation::OnRewardedVideoCompletedEvent.unsubscribe(subscription_);
    subscription_ = 0;
}

void SampleScene::RewardToUser() {
    ++reward;
    if (rewardText) rewardText->text = std::to_string(reward);
}

void SampleScene::ShowReward() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowRewarded();
}

void SampleScene::CheckReward() {
    AdmobMediation* ads = AdmobMediation::Instance(engine());
    bool available = ads && ads->IsRewardedVideoAvailable();
    if (rewardText) rewardText->text = available ? "Reward Available" : "Reward Not Available";
}

void SampleScene::ShowBanner() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowBanner();
}

void SampleScene::ShowInt() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowInterstitial();
}

void SampleScene::HideBanner() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->HideBanner();
}

} // namespace lifesim
