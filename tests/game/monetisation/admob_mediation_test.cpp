// The ads manager against the simulated SDK: what it requests and when, what it shows, and how a
// rewarded video's reward reaches the game.
#include "game/monetisation/ads_world.h"

#include <functional>
#include <optional>

namespace lifesim::test {
namespace {

// Tests that need the wait to be over run a few frames more than this, which leaves room for the
// request and its answer.
constexpr int kThreeSeconds = 180; // frames at the default 60 fps

// Keeps the order of the items, so the result can be compared as a sequence. The filter is needed
// because requests of different kinds share one list.
std::vector<std::string> withPrefix(const std::vector<std::string>& items,
                                    std::string_view prefix) {
    std::vector<std::string> result;
    for (const std::string& item : items)
        if (item.starts_with(prefix)) result.push_back(item);
    return result;
}

// One scene called Home, which by default holds nothing but a single ads manager.
AdsWorld::Scenes home(const std::vector<std::string>& objects = {adsManagerObject()}) {
    return {{"Home", sceneOf(objects)}};
}

// Shows the loaded rewarded video and lets the user close it: the close (and a reward reported
// with it) arrives in the second frame.
void watchRewarded(AdsWorld& aw) {
    // Needs a video that has already loaded, so callers first run the frames for a request and its
    // answer.
    aw.manager().ShowRewarded();
    aw.frames(1);
    // A failed assertion here leaves this helper and not the test that called it, so the caller's
    // later checks still run and may fail as well.
    ASSERT_TRUE(aw.ads.closeAd()) << "no rewarded video opened";
    aw.frames(1);
}

TEST(AdmobMediationTest, InterstitialUnitsAlternateOnEveryRequestFailuresIncluded) {
    AdsWorld aw(home());
    aw.ads.config().fill = false;
    aw.start("Home");
    // A failed load is followed by the next request 180 frames later, so 200 frames hold the first
    // two requests but not the third.
    aw.frames(200); // two requests fail
    aw.ads.config().fill = true;
    aw.frames(200); // the third loads
    aw.manager().ShowInterstitial();
    aw.frames(1);
    ASSERT_TRUE(aw.ads.closeAd());
    aw.frames(200); // the fourth follows the close

    // The unit changes with each request and not with each loaded ad. If failures did not count,
    // the list would begin with loading-1 three times, because the first two requests failed.
    EXPECT_EQ(withPrefix(aw.requests(), "interstitial"),
              (std::vector<std::string>{"interstitial loading-1", "interstitial interstitial-1",
                                        "interstitial loading-1", "interstitial interstitial-1"}));
    EXPECT_EQ(withPrefix(aw.world().logLines(), "Request With"),
              (std::vector<std::string>{"Request With Loading", "Request With Interstitial",
                                        "Request With Loading", "Request With Interstitial"}));
}

// Each way an ad can end is followed by the next request of its kind, 3 s of scaled time later.
TEST(AdmobMediationTest, EveryRetryWaitsThreeSecondsOfScaledTimeAndLongerWhilePaused) {
    using Mark = std::function<void()>;
    struct Case {
        const char* what;
        bool fill;
        // The word the request list begins with for this kind of ad. It picks the retry out from
        // requests of the other kind.
        std::string kind;
        std::function<void(AdmobMediation&, Mark)> watch; // hears the event that ends the ad
        std::function<void(AdsWorld&)> act;               // makes it happen, once ads answered
    };
    // Makes a show fail: the first ad takes the screen and is left open, so the second, though
    // loaded, cannot open over it.
    auto showOther = [](auto showFirst, auto showSecond) {
        return [=](AdsWorld& aw) {
            showFirst(aw.manager());
            aw.frames(1);
            showSecond(aw.manager());
        };
    };
    auto interstitial = [](AdmobMediation& m) { m.ShowInterstitial(); };
    auto rewarded = [](AdmobMediation& m) { m.ShowRewarded(); };
    // The frame between showing and closing lets the ad reach the screen, because there is nothing
    // to close before that.
    auto closeAfterOpening = [](auto show) {
        return [=](AdsWorld& aw) {
            show(aw.manager());
            aw.frames(1);
            EXPECT_TRUE(aw.ads.closeAd());
        };
    };
    // Both kinds of ad with each of three endings. For the failed loads fill is off and the action
    // is empty, because the network's answer alone ends the ad.
    const Case cases[] = {
        {"interstitial fails to load", false, "interstitial",
         [](AdmobMediation& m, Mark mark) {
             m.interstitialAd->onAdFailedToLoad.subscribe([mark](const AdError&) { mark(); });
         },
         [](AdsWorld&) {}},
        {"interstitial closes", true, "interstitial",
         [](AdmobMediation& m, Mark mark) { m.interstitialAd->onAdClosed.subscribe(mark); },
         closeAfterOpening(interstitial)},
        {"interstitial fails to show", true, "interstitial",
         [](AdmobMediation& m, Mark mark) {
             m.interstitialAd->onAdFailedToShow.subscribe([mark](const AdError&) { mark(); });
         },
         showOther(rewarded, interstitial)},
        {"rewarded fails to load", false, "rewarded",
         [](AdmobMediation& m, Mark mark) {
             m.rewardedAd->onAdFailedToLoad.subscribe([mark](const AdError&) { mark(); });
         },
         [](AdsWorld&) {}},
        {"rewarded closes", true, "rewarded",
         [](AdmobMediation& m, Mark mark) { m.rewardedAd->onAdClosed.subscribe(mark); },
         closeAfterOpening(rewarded)},
        {"rewarded fails to show", true, "rewarded",
         [](AdmobMediation& m, Mark mark) {
             m.rewardedAd->onAdFailedToShow.subscribe([mark](const AdError&) { mark(); });
         },
         showOther(interstitial, rewarded)},
    };
    for (const Case& c : cases)
        for (int pausedFrames : {0, 60}) {
            SCOPED_TRACE(std::string(c.what) + (pausedFrames ? ", paused" : ""));
            AdsWorld aw(home());
            aw.ads.config().fill = c.fill;
            aw.start("Home");
            aw.frames(1); // the SDK has started and both ads are requested
            // Negative means that the ending has not been heard yet. The callback replaces it with
            // the frame number from which the wait is measured.
            long long endedAt = -1;
            // Subscribed after the requests are made but before they are answered. One frame later
            // a failed load would already have been reported unheard.
            c.watch(aw.manager(), [&] { endedAt = aw.world().frameCount(); });
            aw.frames(1); // the network answers
            c.act(aw);
            // Gives the ending up to five frames to arrive and stops in the frame that brings it,
            // so the pause below starts right at the beginning of the wait.
            for (int i = 0; i < 5 && endedAt < 0; ++i) aw.frames(1);
            ASSERT_GE(endedAt, 0) << "the ad never ended";

            // With a time scale of 0 frames still pass but scaled time does not, so the retry must
            // come later by exactly the number of paused frames.
            aw.world().setTimeScale(0);
            aw.frames(pausedFrames);
            aw.world().setTimeScale(1);
            aw.frames(kThreeSeconds + 10);
            // Without a pause the next request comes 180 frames after the ending, and with 60
            // paused frames it comes after 240.
            EXPECT_EQ(aw.nextRequestAfter(endedAt, c.kind) - endedAt, kThreeSeconds + pausedFrames);
        }
}

TEST(AdmobMediationTest, BeforeTheSdkHasStartedEveryCallLogsOrDoesNothingAndNothingIsRetried) {
    SimulatedAdsConfig config = promptAds();
    // Long enough that the SDK has not started while the calls below are made. The test later
    // completes the start by hand.
    config.initDelay = 1000;
    AdsWorld aw(home(), config);
    aw.start("Home");
    aw.frames(5);
    AdmobMediation& ads = aw.manager();
    ads.ShowBanner();
    ads.RequestInterstitial();
    ads.RequestRewarded();
    ads.ShowInterstitial();
    ads.ShowRewarded();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    aw.frames(5);
    // Six calls leave three lines, as the others fail silently. Comparing the whole log also shows
    // that nothing was tried again in the five frames after the calls.
    EXPECT_EQ(aw.world().logLines(),
              (std::vector<std::string>{"Pelko Mobile ads initialization failed",
                                        "Pelko Mobile ads initialization failed",
                                        "Pelko Mobile ads Initialization Failed"}));
    EXPECT_EQ(aw.requests(), std::vector<std::string>{});

    // Once it has started, the refused banner does not come back by itself.
    aw.ads.completeInitialization();
    aw.frames(5);
    EXPECT_EQ(aw.countLog("Pelko ads initialized"), 1);
    // The other side of refusing early calls: a ShowBanner made too soon is dropped and not
    // queued, so the game has to ask again.
    EXPECT_TRUE(aw.ads.visibleBanners().empty());
    EXPECT_TRUE(withPrefix(aw.requests(), "banner").empty());

    ads.ShowBanner();
    aw.frames(2);
    std::vector<AdOnScreen> banners = aw.ads.visibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].adUnitId, "banner-1");
    EXPECT_EQ(banners[0].position, AdPosition::Top);
    EXPECT_EQ(banners[0].size, AdSize::banner());
}

TEST(AdmobMediationTest, ACloseReportedBeforeTheRewardLeavesItPendingUntilTheNextClose) {
    SimulatedAdsConfig config = promptAds();
    // Turns round the usual order, in which the reward is reported along with the close.
    config.rewardAfterClose = true;
    AdsWorld aw(home(), config);
    int payouts = 0;
    aw.start("Home");
    // The event is a static member of the class, so subscribing needs no manager instance.
    AdmobMediation::OnRewardedVideoCompletedEvent.subscribe([&] { ++payouts; });
    aw.frames(2);

    watchRewarded(aw); // the close is handled in this frame, without a reward
    aw.frames(1);      // the reward arrives a frame later
    EXPECT_EQ(payouts, 0);
    // The reward did reach the manager, as its line shows. It is held back because payouts are
    // made when a close is handled, and that had already happened.
    EXPECT_EQ(aw.countLog("Pelko HandleRewardedAdRewarded event received for 10 coins"), 1);

    // The wait before the next request, and two frames for that request and its answer, so that
    // another video is ready to show.
    aw.frames(kThreeSeconds + 2);
    watchRewarded(aw); // the next close pays the first reward; the second is pending again
    EXPECT_EQ(payouts, 1);

    // From here on videos earn nothing. The third close still pays the reward left by the second
    // video, and the fourth finds nothing pending, so the total stops at 2.
    aw.ads.config().rewardPays = false;
    aw.frames(kThreeSeconds + 2);
    watchRewarded(aw);
    aw.frames(kThreeSeconds + 2);
    watchRewarded(aw);
    EXPECT_EQ(payouts, 2);
}

TEST(AdmobMediationTest, EverySubscriberReceivesEachRewardInOrderFromTheUpdateAndOnlyWhenEarned) {
    SimulatedAdsConfig config = promptAds();
    // A fractional amount and another type, to show that both are passed on as the SDK gives them:
    // the log must read 2.5 gems.
    config.rewardAmount = 2.5;
    config.rewardType = "gems";
    AdsWorld aw(home(), config);
    std::vector<std::string> calls;
    aw.start("Home");
    auto& event = AdmobMediation::OnRewardedVideoCompletedEvent;
    event.subscribe([&] { calls.push_back("first"); });
    // The returned handle is kept because unsubscribing needs it further down.
    auto second = event.subscribe([&] { calls.push_back("second"); });
    aw.frames(2);
    // Empty until the close is heard, so a close that did not happen cannot be mistaken for one
    // that found no calls.
    std::optional<size_t> callsAtClose;
    // Records how many subscribers had run when the SDK reported the close. It must be 0 although
    // both have run by the end of the frame, which places the payout in the manager's own update.
    aw.manager().rewardedAd->onAdClosed.subscribe([&] { callsAtClose = calls.size(); });

    watchRewarded(aw);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(callsAtClose, 0u) << "subscribers were called from inside the SDK's callback";
    EXPECT_EQ(aw.countLog("Pelko HandleRewardedAdRewarded event received for 2.5 gems"), 1);

    aw.ads.config().rewardPays = false;
    aw.frames(kThreeSeconds + 2);
    watchRewarded(aw);
    // The count stays at the two calls of the first video, so a close by itself does not count as
    // a reward.
    EXPECT_EQ(calls.size(), 2u) << "a video closed without its reward paid out";

    event.unsubscribe(second);
    aw.ads.config().rewardPays = true;
    aw.frames(kThreeSeconds + 2);
    watchRewarded(aw);
    // One more "first" and no more "second": removing one subscriber leaves the other in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(AdmobMediationTest, ASecondAdsManagerDestroysItsOwnObjectAndStartsNothing) {
    struct Case {
        const char* what;
        AdsWorld::Scenes scenes;
        bool loadAgain;
    };
    const Case cases[] = {
        {"in the same scene", home({adsManagerObject("Ads"), adsManagerObject("Copy")}), false},
        {"in a scene loaded again", home({adsManagerObject("Ads")}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld aw(c.scenes);
        World& world = aw.start("Home");
        // Kept to compare addresses later, since a copy that took the first one's place would
        // otherwise look the same.
        AdmobMediation* first = &aw.manager();
        aw.frames(2);
        if (c.loadAgain) {
            // The first manager survives the change of scene, while the scene brings a new one
            // along. That makes it the same clash as two managers side by side.
            world.loadScene("Home");
            aw.frames(1);
        }
        // Longer than the retry wait, so a request or a retry started by the copy would be in the
        // list by now.
        aw.frames(kThreeSeconds + 10);

        EXPECT_EQ(AdmobMediation::Instance(world), first);
        ASSERT_EQ(world.survivors().size(), 1u);
        EXPECT_EQ(world.survivors()[0]->getComponent<AdmobMediation>(), first);
        // The copy removes its whole object and not just its component, so the scene is left with
        // no root.
        EXPECT_TRUE(world.sceneRoots().empty()) << "the copy's object is still there";
        EXPECT_EQ(aw.ads.initializeCalls(), 1);
        EXPECT_EQ(aw.countLog("Pelko ads initialized"), 1);
        // One request of each kind, both made by the first manager. Neither ad has been shown, so
        // no further request is due.
        EXPECT_EQ(aw.requests(),
                  (std::vector<std::string>{"rewarded rewarded-1", "interstitial loading-1"}));
    }
}

TEST(AdmobMediationTest, WithoutRewardedVideosNoneIsEverRequestedOrShown) {
    AdsWorld aw(home({adsManagerObject("Ads", {{"isRewardedUsed", false}})}));
    aw.start("Home");
    aw.frames(5);
    AdmobMediation& ads = aw.manager();
    // Asks and shows directly, because the switch has to hold against explicit calls as well as
    // against the manager's own start.
    ads.RequestRewarded();
    ads.ShowRewarded();
    aw.frames(kThreeSeconds + 10);

    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(withPrefix(aw.requests(), "rewarded").empty());
    EXPECT_EQ(aw.ads.shownCount(AdKind::Rewarded), 0);
    EXPECT_EQ(aw.countLog("Pelko calling to request new ad after 3 seconds"), 0);
    // Switching rewarded videos off leaves the interstitials alone, which are still requested
    // once.
    EXPECT_EQ(withPrefix(aw.requests(), "interstitial"),
              std::vector<std::string>{"interstitial loading-1"});
}

TEST(AdmobMediationTest, ADestroyedManagerIsForgottenAndNothingOfItsAdsReachesIt) {
    // Gone before the SDK has started: the start's callback must not reach it.
    {
        SimulatedAdsConfig config = promptAds();
        config.initDelay = 1;
        AdsWorld aw(home(), config);
        World& world = aw.start("Home");
        // Destroyed straight after the start, while the SDK's callback is still outstanding.
        world.destroy(aw.manager().gameObject());
        aw.frames(120);
        // Makes sure that the SDK did start in the meantime. Otherwise the missing log line and
        // requests would prove nothing.
        EXPECT_TRUE(aw.ads.initialized());
        EXPECT_EQ(AdmobMediation::Instance(world), nullptr);
        EXPECT_EQ(aw.countLog("Pelko ads initialized"), 0);
        EXPECT_EQ(aw.requests(), std::vector<std::string>{});
    }
    // Gone with an interstitial on screen and a video loaded: both go with it.
    {
        AdsWorld aw(home());
        World& world = aw.start("Home");
        // Enough for both ads to be requested and answered, so there is one to show and one left
        // waiting.
        aw.frames(2);
        aw.manager().ShowInterstitial();
        aw.frames(1);
        ASSERT_TRUE(aw.ads.fullScreenAd());
        world.destroy(aw.manager().gameObject());
        aw.frames(1);
        EXPECT_EQ(AdmobMediation::Instance(world), nullptr);
        EXPECT_FALSE(aw.ads.fullScreenAd());
        // With its manager the interstitial has left the screen, so there is nothing for the user
        // to close.
        EXPECT_FALSE(aw.ads.closeAd());
        aw.frames(kThreeSeconds + 10);
        // These are the interstitial and the rewarded request from the start. More than 180 frames
        // have passed since the manager went, and no retry has joined them.
        EXPECT_EQ(aw.requests().size(), 2u);
    }
    // A world that goes without running its hooks (a test's, or a crash's): its manager is not
    // left behind as the Instance of the next game in the same process.
    {
        AdsWorld aw({{"Home", sceneOf({adsManagerObject()})}, {"Empty", sceneOf({})}});
        aw.start("Home");
        aw.frames(2);
        // Starts a second game from the same AdsWorld without destroying the first manager, so a
        // static pointer to it could outlive its world.
        World& again = aw.start("Empty");
        EXPECT_EQ(AdmobMediation::Instance(again), nullptr);
        again.loadScene("Home");
        aw.frames(2);
        // The next manager can register in the usual way, as nothing from the earlier game holds
        // its place.
        EXPECT_EQ(AdmobMediation::Instance(again), &aw.manager());
        EXPECT_EQ(aw.countLog("Pelko ads initialized"), 1);
    }
}

TEST(AdmobMediationTest, InstanceFindsAnUnregisteredManagerAndIsNoneWithoutOne) {
    AdsWorld aw({{"Home", sceneOf({adsManagerObject()})}, {"Empty", sceneOf({})}});
    World& world = aw.start("Home");
    // The manager is alive but the static pointer to it is gone, so Instance has to find it by
    // looking through the world it is given.
    AdmobMediation::resetStatics(); // as if it had never registered
    EXPECT_EQ(AdmobMediation::Instance(world), &aw.manager());

    AdsWorld none({{"Empty", sceneOf({})}});
    AdmobMediation::resetStatics();
    // The first world with its manager still exists here. Getting null shows that the search keeps
    // to the world passed in.
    EXPECT_EQ(AdmobMediation::Instance(none.start("Empty")), nullptr);
}

TEST(AdmobMediationTest, RateUsOpensTheStorePageOfThePackageAndMoreFunItsPage) {
    struct Case {
        std::string packageIdentifier;
        std::string storeHost;
        std::string opened;
    };
    // The second case changes two things. Its host ends in a slash, which must not be doubled in
    // the link, and its identifier holds a space, "&" and "=", which become %20, %26 and %3D.
    // Unescaped, the "&" would end the id and begin another query parameter.
    const Case cases[] = {
        {"com.lifesim.game", "https://store.example.com",
         "https://store.example.com/store/apps/details?id=com.lifesim.game"},
        {"com.example.odd id&x=1", "https://store.example.com/",
         "https://store.example.com/store/apps/details?id=com.example.odd%20id%26x%3D1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageIdentifier);
        WorldOptions options;
        // The link draws on two sources: the package identifier comes from the world's options,
        // the host from the manager's own field.
        options.packageIdentifier = c.packageIdentifier;
        AdsWorld aw(home({adsManagerObject("Ads", {{"storeHost", c.storeHost}})}), promptAds(),
                    options);
        World& world = aw.start("Home");
        aw.manager().RateUs();
        aw.manager().MoreFun();
        EXPECT_EQ(world.openedLinks(),
                  (std::vector<std::string>{c.opened, "https://games.example.com/more"}));
    }
}

TEST(AdmobMediationTest, TheSplashSdkReadsItsApplicationIdFromTheManager) {
    {
        AdsWorld aw(home());
        aw.start("Home");
        aw.manager().ShowSplashAd();
        aw.frames(1);
        EXPECT_TRUE(aw.splash.onScreen());
        // The recorded entry carries the application id, which shows that the id handed to the
        // splash SDK is the manager's.
        EXPECT_EQ(aw.shown(), std::vector<std::string>{"splash splash-app-1"});
    }
    {
        AdsWorld aw(home({adsManagerObject("Ads", {{"GPStartAppID", ""}})}));
        aw.start("Home");
        aw.manager().ShowSplashAd();
        aw.frames(1);
        EXPECT_FALSE(aw.splash.onScreen());
        // Exactly one line is expected, so the refusal is reported once and not repeated in the
        // frame that follows.
        EXPECT_EQ(aw.countLog("Splash ads: no application id is configured, so no splash ad is "
                              "shown"),
                  1);
    }
}

TEST(AdmobMediationTest, OnlyTheNewestBannerShowsAndAFailedBannerIsNotRetried) {
    AdsWorld aw(home());
    aw.start("Home");
    aw.frames(2);
    AdmobMediation& ads = aw.manager();
    ads.ShowBanner();
    // Called again before a frame has run. The second banner replaces the first, so one is
    // visible, though both calls count as requests.
    ads.ShowBanner();
    aw.frames(1);
    EXPECT_EQ(aw.ads.visibleBanners().size(), 1u);
    ads.HideBanner();
    EXPECT_TRUE(aw.ads.visibleBanners().empty());
    ads.HideBanner(); // nothing left to hide

    aw.ads.config().fill = false;
    ads.ShowBanner();
    // 360 frames are twice the retry wait, so a banner that was retried like the other ads would
    // have added a request.
    aw.frames(kThreeSeconds * 2);
    EXPECT_TRUE(aw.ads.visibleBanners().empty());
    // Two requests from the pair of calls at the top and one from the call that failed.
    EXPECT_EQ(withPrefix(aw.requests(), "banner").size(), 3u);
}

TEST(AdmobMediationTest, AnUnknownBannerPositionIsRefusedNamingTheField) {
    AdsWorld aw(home({adsManagerObject("Ads", {{"bannerPosition", "Sideways"}})}));
    // The bad value stops the scene from starting and comes back as a status, so the test can read
    // the message.
    Status started = aw.tryStart("Home");
    EXPECT_FALSE(started);
    const std::string& error = started.error();
    EXPECT_NE(error.find("bannerPosition"), std::string::npos) << error;
    // Matches only the beginning of the list of accepted names, so the check does not depend on
    // the positions that come after Bottom.
    EXPECT_NE(error.find("expected an ad position (Top, Bottom"), std::string::npos) << error;
}

} // namespace
} // namespace lifesim::test
