// A small panel of buttons that drives the ads manager directly and counts the rewards paid out
// to it, for trying the ads out. While the panel is enabled it is subscribed to
// AdmobMediation::OnRewardedVideoCompletedEvent. The ad buttons do nothing when there is no ads
// manager; CheckReward then shows "Reward Not Available".
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/object.h"
#include "platform/ui/text.h"

namespace lifesim {

class SampleScene : public Component {
    LIFESIM_COMPONENT(SampleScene)
public:
    Ref<Text> rewardText;

    // Adds one to the rewards paid out and shows the count.
    void RewardToUser();
    void ShowReward();
    // Shows whether a rewarded video is ready: "Reward Available" or "Reward Not Available".
    void CheckReward();
    void ShowBanner();
    void ShowInt();
    void HideBanner();

    static void describe(Describe<SampleScene>& d) {
        d.field("rewardText", &SampleScene::rewardText);
        d.op("RewardToUser", &SampleScene::RewardToUser)
            .op("ShowReward", &SampleScene::ShowReward)
            .op("CheckReward", &SampleScene::CheckReward)
            .op("ShowBanner", &SampleScene::ShowBanner)
            .op("ShowInt", &SampleScene::ShowInt)
            .op("HideBanner", &SampleScene::HideBanner);
    }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    int reward = 0; // rewards paid out to this panel
    // The reward event, while enabled; it ends with this component even without its hooks.
    AdSubscription subscription_;
};

} // namespace lifesim
