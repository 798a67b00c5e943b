// The simulated ad SDK: answers arrive in later frames after their delays, on real time, and an ad
// object that is destroyed or freed falls silent.
#include "host/sdk_hookup.h"
#include "sdk/simulated_ads.h"
#include "support/test_world.h"

#include <memory>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

// Shared ground for the tests below: the ads are hooked to an empty world, so stepping frames is
// what brings their answers. The journal records callbacks with the frame they ran in, while the
// trace records what the world's listeners were told, and a test can compare the two.
struct SimulatedAdsTest : ::testing::Test {
    SimulatedAds ads; // outlives the world and the ad objects
    TestWorld tw{{{"Empty", R"({"objects": []})"}}};
    std::vector<std::string> journal; // "frame N: what"
    std::vector<std::string> trace;

    void SetUp() override {
        // The tests count these delays in frames of 1/60 s: starting takes 60 frames, a load 30,
        // and an opened ad closes itself after 120.
        ads.config().initDelay = 1;
        ads.config().loadLatency = 0.5;
        ads.config().autoClose = 2;
        World& world = tw.start("Empty");
        hookUp(world, ads);
        world.addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::AdRequest || e.kind == TraceEvent::Kind::AdShown)
                trace.push_back(std::string(traceKindName(e.kind)) + " " + e.text);
        });
    }
    // The frame number is read when the callback runs, not when it is made, which is how the tests
    // tell a late answer from an early one. The text is captured by value because the caller's
    // string may be a temporary that is gone by then.
    std::function<void()> note(const std::string& what) {
        return [this, what] {
            journal.push_back("frame " + std::to_string(tw.world().frameCount()) + ": " + what);
        };
    }
    // Subscribes the journal to whichever events the ad type has. The requires checks drop the
    // branches for events a type lacks at compile time, so one helper serves interstitials, which
    // have no reward, as well as rewarded ads. Events that carry an argument build their note and
    // call it at once, hence the trailing ().
    template <class Ad> void watch(Ad& ad) {
        ad.onAdLoaded.subscribe(note("loaded"));
        ad.onAdFailedToLoad.subscribe(
            [this](const AdError& e) { note("failed to load: " + e.message)(); });
        if constexpr (requires { ad.onAdOpening; }) {
            ad.onAdOpening.subscribe(note("opening"));
            ad.onAdClosed.subscribe(note("closed"));
            ad.onAdFailedToShow.subscribe(
                [this](const AdError& e) { note("failed to show: " + e.message)(); });
        }
        if constexpr (requires { ad.onUserEarnedReward; })
            ad.onUserEarnedReward.subscribe([this](const Reward& r) {
                note("earned " + std::to_string(int(r.amount)) + " " + r.type)();
            });
    }
};

TEST_F(SimulatedAdsTest, AStartWithoutACallbackStillCompletes) {
    ads.initialize({});
    // The delay of 1 s is 60 frames, so frame 59 is the last one before the start completes. The
    // empty callback must be skipped, not called, since calling an empty std::function throws.
    tw.frames(59);
    EXPECT_FALSE(ads.initialized());
    tw.frames(1);
    EXPECT_TRUE(ads.initialized());
}

TEST_F(SimulatedAdsTest, AnswersComeInLaterFramesAfterTheirDelaysOfRealTime) {
    tw.world().setTimeScale(0); // a paused game still hears from the network
    ads.initialize([n = note("initialized")](const InitializationStatus&) { n(); });
    std::unique_ptr<InterstitialAd> ad = ads.createInterstitial("unit-1");
    watch(*ad);
    ad->load(AdRequest{});
    EXPECT_TRUE(journal.empty()) << "an answer came from inside the call";
    EXPECT_FALSE(ad->isLoaded());

    tw.frames(60);
    // The load was requested after initialize() but is answered first, at 0.5 s against 1 s: each
    // request runs on its own delay, and loading does not wait for the start to complete.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 30: loaded", "frame 60: initialized"}));
    EXPECT_TRUE(ad->isLoaded());

    // Once started, a later initialize() completes in the next frame.
    ads.initialize([n = note("initialized again")](const InitializationStatus&) { n(); });
    EXPECT_EQ(journal.size(), 2u);
    tw.frames(1);
    EXPECT_EQ(journal.back(), "frame 61: initialized again");
}

TEST_F(SimulatedAdsTest, AnInterstitialOpensClosesAndCannotBeShownTwice) {
    std::unique_ptr<InterstitialAd> ad = ads.createInterstitial("unit-1");
    watch(*ad);
    ad->load(AdRequest{});
    tw.frames(30);
    ad->show();
    // The ad stops counting as loaded inside show() itself, before it has opened. That is why the
    // second show() below is refused, though the refusal is only heard in frame 31.
    EXPECT_FALSE(ad->isLoaded());
    ad->show(); // already on its way to the screen
    tw.frames(1);
    ASSERT_TRUE(ads.fullScreenAd());
    EXPECT_EQ(ads.fullScreenAd()->kind, AdKind::Interstitial);
    EXPECT_EQ(ads.fullScreenAd()->adUnitId, "unit-1");
    // Opened in frame 31, the ad leaves the screen 120 frames later, in frame 151. Its closed
    // event follows one frame after that, which is why the journal says 152.
    tw.frames(120); // the user closes it after 2 s
    EXPECT_FALSE(ads.fullScreenAd());
    tw.frames(1);

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "frame 30: loaded", "frame 31: opening",
                           "frame 31: failed to show: The ad is not ready to be shown.",
                           "frame 152: closed"}));
    // The refused second show() leaves neither a trace event nor a count.
    EXPECT_EQ(trace, (std::vector<std::string>{"ad-request interstitial unit-1",
                                               "ad-shown interstitial unit-1"}));
    EXPECT_EQ(ads.shownCount(AdKind::Interstitial), 1);
}

TEST(SimulatedRewardedAdTest, ReportsItsRewardAndCloseInTheConfiguredOrder) {
    struct Case {
        bool pays;
        bool afterClose;
        std::vector<std::string> heard; // after the user's close in frame 32
    };
    // With rewardAfterClose off, reward and close arrive in the same frame, reward first. With it
    // on, the close comes first and the reward one frame later. An ad that does not pay reports
    // only its close.
    const Case cases[] = {
        {true, false, {"frame 33: earned 10 coins", "frame 33: closed"}},
        {true, true, {"frame 33: closed", "frame 34: earned 10 coins"}},
        {false, false, {"frame 33: closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pays) + std::to_string(c.afterClose));
        SimulatedAdsConfig config;
        config.loadLatency = 0.5;
        // Without an automatic close the ad stays up until closeAd(), so the test decides the
        // frame in which it ends.
        config.autoClose = std::nullopt;
        config.rewardPays = c.pays;
        config.rewardAfterClose = c.afterClose;
        SimulatedAds ads(config);
        TestWorld tw{{{"Empty", R"({"objects": []})"}}};
        World& world = tw.start("Empty");
        hookUp(world, ads);
        std::vector<std::string> heard;
        auto note = [&](const std::string& what) {
            heard.push_back("frame " + std::to_string(world.frameCount()) + ": " + what);
        };
        std::unique_ptr<RewardedAd> ad = ads.createRewarded("video-1");
        ad->onAdClosed.subscribe([&] { note("closed"); });
        ad->onUserEarnedReward.subscribe([&](const Reward& r) {
            note("earned " + std::to_string(int(r.amount)) + " " + r.type);
        });
        ad->load(AdRequest{});
        tw.frames(30);
        ad->show();
        // The ad opens in frame 31 and is closed by hand after frame 32. The two frames stepped
        // after the close leave room for a reward as late as frame 34.
        tw.frames(2);
        EXPECT_TRUE(ads.closeAd());
        EXPECT_FALSE(ads.closeAd()) << "closed twice";
        tw.frames(2);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SimulatedAdsTest, WithoutFillLoadsFailAndANotLoadedAdFailsToShow) {
    ads.config().fill = false;
    std::unique_ptr<RewardedAd> ad = ads.createRewarded("video-1");
    watch(*ad);
    ad->load(AdRequest{});
    tw.frames(30);
    // The failed load leaves nothing to show, and show() reports that through its event in the
    // next frame instead of throwing or returning an error.
    ad->show();
    tw.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "frame 30: failed to load: No fill.",
                           "frame 31: failed to show: The ad is not ready to be shown."}));
    EXPECT_EQ(ads.shownCount(AdKind::Rewarded), 0);
}

TEST_F(SimulatedAdsTest, ADestroyedOrFreedAdFallsSilentAndLeavesTheScreen) {
    std::unique_ptr<InterstitialAd> destroyed = ads.createInterstitial("unit-1");
    std::unique_ptr<InterstitialAd> freed = ads.createInterstitial("unit-2");
    std::unique_ptr<InterstitialAd> onScreen = ads.createInterstitial("unit-3");
    int heard = 0;
    for (InterstitialAd* ad : {destroyed.get(), freed.get(), onScreen.get()}) {
        ad->onAdLoaded.subscribe([&] { ++heard; });
        ad->onAdClosed.subscribe([&] { ++heard; });
    }
    onScreen->load(AdRequest{});
    tw.frames(30);
    onScreen->show();
    tw.frames(1);
    ASSERT_TRUE(ads.fullScreenAd());
    // The load of the third ad has already been heard once, so the count starts afresh here and
    // covers only what follows the destruction.
    heard = 0;

    destroyed->load(AdRequest{});
    freed->load(AdRequest{});
    destroyed->destroy();
    freed.reset();
    // Destroying the ad takes it off the screen at once, without a frame in between, and leaves
    // closeAd() nothing to close.
    onScreen->destroy();
    EXPECT_FALSE(ads.fullScreenAd());
    EXPECT_FALSE(ads.closeAd());
    // Long enough for both pending loads (30 frames) and the automatic close (120 frames) to have
    // been heard if they were still alive.
    tw.frames(200);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(destroyed->isLoaded());
}

TEST_F(SimulatedAdsTest, AnAdFreedByItsOwnEventStopsTheEventThere) {
    std::unique_ptr<InterstitialAd> ad = ads.createInterstitial("unit-1");
    int laterCallbacks = 0;
    // This callback frees the ad, and with it the event that is calling it. The event must notice
    // that and stop without touching its remaining subscribers.
    ad->onAdLoaded.subscribe([&] { ad.reset(); });
    ad->onAdLoaded.subscribe([&] { ++laterCallbacks; });
    ad->load(AdRequest{});
    tw.frames(30);
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(laterCallbacks, 0);
}

TEST_F(SimulatedAdsTest, ABannerIsOnScreenWhileLoadedAndShown) {
    std::unique_ptr<BannerView> banner =
        ads.createBanner("banner-1", AdSize::banner(), AdPosition::Bottom);
    // Showing before loading is remembered: the banner appears by itself once the load is answered
    // in frame 30.
    banner->show();
    banner->load(AdRequest{});
    EXPECT_TRUE(ads.visibleBanners().empty());
    tw.frames(30);
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    EXPECT_EQ(ads.visibleBanners()[0].position, AdPosition::Bottom);

    banner->hide();
    EXPECT_TRUE(ads.visibleBanners().empty());
    // The banner is still loaded after hide(), so it returns at once with no new request. This
    // accounts for the second ad-shown in the trace; the show() after destroy() adds none.
    banner->show();
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
    banner->destroy();
    banner->show();
    EXPECT_TRUE(ads.visibleBanners().empty());
    EXPECT_EQ(trace,
              (std::vector<std::string>{"ad-request banner banner-1", "ad-shown banner banner-1",
                                        "ad-shown banner banner-1"}));

    ads.config().fill = false;
    std::unique_ptr<BannerView> unfilled =
        ads.createBanner("banner-2", AdSize::banner(), AdPosition::Top);
    unfilled->load(AdRequest{});
    unfilled->show();
    tw.frames(30);
    EXPECT_TRUE(ads.visibleBanners().empty());
}

} // namespace
} // namespace lifesim::test
