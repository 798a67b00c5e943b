// The sample scene's ads panel: its buttons drive the ads manager and it counts the rewards paid
// out to it while it is enabled.
#include "game/monetisation/ads_world.h"
#include "platform/ui/text.h"

namespace lifesim::test {
namespace {

// The reward text is given as a path to the panel's own child, such as "Left/Count", so two panels
// in one scene write to separate texts.
std::string panel(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SampleScene",
               "rewardText": ")" +
           name + R"(/Count"}],
               "children": [{"name": "Count", "components": [{"type": "Text"}]}]})";
}

struct SampleSceneTest : ::testing::Test {
    AdsWorld aw{{{"Home", sceneOf({adsManagerObject(), panel("Left"), panel("Right")})},
                 {"Bare", sceneOf({panel("Left")})}}};

    // The path must name an object that has a SampleScene, as neither lookup is checked.
    SampleScene& panelAt(const std::string& path) {
        return *aw.world().findObject(path)->getComponent<SampleScene>();
    }
    std::string shows(const std::string& path) {
        return aw.world().findObject(path + "/Count")->getComponent<Text>()->text;
    }
    // The simulated ads don't close by themselves here, so the video stays open until closeAd().
    // The frame before it lets the video open, and the one after lets the reward reach the panels.
    void watchVideo() {
        aw.frames(200); // the next video has loaded
        panelAt("Left").ShowReward();
        aw.frames(1);
        ASSERT_TRUE(aw.ads.closeAd()) << "no video opened";
        aw.frames(1);
    }
};

TEST_F(SampleSceneTest, EveryEnabledPanelCountsEachReward) {
    aw.start("Home");
    watchVideo();
    EXPECT_EQ(shows("Left"), "1");
    EXPECT_EQ(shows("Right"), "1");

    // Rewards paid while a panel is disabled aren't made up later: after three videos Left shows 3
    // and Right 2.
    panelAt("Right").setEnabled(false);
    watchVideo();
    EXPECT_EQ(shows("Left"), "2");
    EXPECT_EQ(shows("Right"), "1");

    panelAt("Right").setEnabled(true);
    watchVideo();
    EXPECT_EQ(shows("Left"), "3");
    EXPECT_EQ(shows("Right"), "2");
}

TEST_F(SampleSceneTest, CheckRewardSaysWhetherAVideoIsReady) {
    aw.start("Home");
    // No frame has run since the scene loaded, so no video can be ready. With both simulated
    // delays at 0, two frames are enough.
    panelAt("Left").CheckReward();
    EXPECT_EQ(shows("Left"), "Reward Not Available");
    aw.frames(2);
    panelAt("Left").CheckReward();
    EXPECT_EQ(shows("Left"), "Reward Available");
}

TEST_F(SampleSceneTest, TheAdButtonsReachTheManager) {
    aw.start("Home");
    aw.frames(2);
    SampleScene& buttons = panelAt("Left");
    buttons.ShowBanner();
    buttons.ShowInt();
    aw.frames(1);
    EXPECT_EQ(aw.ads.visibleBanners().size(), 1u);
    ASSERT_TRUE(aw.ads.fullScreenAd());
    EXPECT_EQ(aw.ads.fullScreenAd()->kind, AdKind::Interstitial);
    buttons.HideBanner();
    // Checked without running a frame: hiding takes effect within the call.
    EXPECT_TRUE(aw.ads.visibleBanners().empty());
}

TEST_F(SampleSceneTest, WithoutAnAdsManagerTheButtonsDoNothing) {
    aw.start("Bare");
    SampleScene& buttons = panelAt("Left");
    buttons.ShowReward();
    buttons.ShowBanner();
    buttons.ShowInt();
    buttons.HideBanner();
    buttons.CheckReward();
    // Gives a request or an error that comes late the time to show up before the lists are
    // compared.
    aw.frames(5);
    // CheckReward still writes its answer without a manager, and reports that no video is ready.
    EXPECT_EQ(shows("Left"), "Reward Not Available");
    EXPECT_EQ(aw.requests(), std::vector<std::string>{});
    EXPECT_EQ(aw.errors, std::vector<std::string>{});
}

} // namespace
} // namespace lifesim::test
