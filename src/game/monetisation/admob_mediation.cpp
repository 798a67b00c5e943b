/*
 * Keeps one ad manager across scenes and runs its interstitial, banner and rewarded ads. Creation
 * registers the singleton and starts the SDK; the completion callback sets initSuccess, which the
 * request methods and ShowBanner check first, and makes the first requests. When an interstitial
 * or rewarded ad closes or fails, a timed call requests the next one, so the show methods rely on
 * an ad loaded beforehand. A reward goes through two flags set by the ad's events, and onUpdate
 * raises OnRewardedVideoCompletedEvent from them.
 */
#include "game/monetisation/admob_mediation.h"

#include "game/monetisation/store_link.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/splash_ads_sdk.h"
#include "platform/engine.h"

#include <charconv>

namespace lifesim {

namespace {

// Wait before a new request after an ad has closed or failed.
constexpr double kRetrySeconds = 3;

// A reward amount as the log shows it: the shortest text that reads back as the same number
// ("10", "0.5", "2.25").
std::string amountText(double amount) {
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer. The
    // shortest form of a double takes at most 24 characters, so 32 are enough.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, amount);
    return std::string(text, result.ptr);
}

} // namespace

// Clears the registration here as well as in onDestroyed; whichever runs second finds nothing left
// to clear.
AdmobMediation::~AdmobMediation() {
    forgetIfRegistered();
}

// ---- creation ----

void AdmobMediation::onCreated() {
    // Instance() may have registered this manager before this callback runs. Then neither branch
    // applies and start-up simply continues below.
    if (!_instance) {
        _instance = this;
        engine().dontDestroyOnLoad(gameObject());
    } else if (&_instance->gameObject() != &gameObject()) {
        // A manager on another object is a duplicate: its object goes, and it starts nothing.
        engine().destroy(gameObject());
        return;
    }
    // Reads _instance at each call instead of capturing this, so after the manager has gone it
    // gives an empty string.
    engine().splashAds().setApplicationIdReader(
        [] { return _instance ? _instance->GPStartAppID : std::string(); });
    // The weak pointer lets a late SDK callback notice that the manager has gone before it touches
    // this.
    std::weak_ptr<const bool> alive = alive_;
    engine().ads().initialize([this, alive](const InitializationStatus&) {
        if (!alive.expired()) onInitializationComplete();
    });
}

void AdmobMediation::onInitializationComplete() {
    log("Pelko ads initialized");
    // Must come before the requests below, which return early while it is false.
    initSuccess = true;
    if (isRewardedUsed) RequestRewarded();
    RequestInterstitial();
}

// ---- Instance ----

AdmobMediation* AdmobMediation::Instance(Engine& engine) {
    // Falls back to a scene search when nothing is registered and registers what it finds, so the
    // next call returns at once. With no manager in the scene the result is null and the next call
    // searches again.
    if (_instance) return _instance;
    AdmobMediation* found = engine.findObjectOfType<AdmobMediation>();
    if (found) {
        _instance = found;
        engine.dontDestroyOnLoad(found->gameObject());
    }
    return found;
}

// Static members outlive the objects, so the registration and the reward event's subscribers are
// both dropped here.
void AdmobMediation::resetStatics() {
    _instance = nullptr;
    OnRewardedVideoCompletedEvent.clear();
}

void AdmobMediation::forgetIfRegistered() {
    // A duplicate being destroyed fails this test and leaves the registered manager in place.
    if (_instance == this) _instance = nullptr;
}

// ---- showing ----

void AdmobMediation::ShowInterstitial() {
    // An interstitial that is absent or still loading is skipped without a log line or a result to
    // the caller.
    if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
}

void AdmobMediation::ShowBanner() {
    if (!initSuccess) {
        log("Pelko Mobile ads initialization failed");
        return;
    }
    // Only the newest banner is kept, so an earlier one goes first rather than stay on screen
    // with nothing left to hide it.
    if (bannerView) bannerView->destroy();
    bannerView = engine().ads().createBanner(admobBannerID, AdSize::banner(), bannerPosition);
    adRequestBAN = AdRequest{};
    bannerView->load(adRequestBAN);
    bannerView->show();
}

void AdmobMediation::HideBanner() {
    if (!bannerView) return;
    bannerView->hide();
    bannerView->destroy();
    bannerView.reset();
}

bool AdmobMediation::IsRewardedVideoAvailable() const {
    return isRewardedUsed && rewardedAd && rewardedAd->isLoaded();
}

void AdmobMediation::ShowRewarded() {
    if (isRewardedUsed && rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void AdmobMediation::ShowSplashAd() {
    engine().splashAds().showSplash();
}

void AdmobMediation::RateUs() {
    engine().openUrl(storeDetailsAddress(storeHost, engine().packageIdentifier()));
}

void AdmobMediation::MoreFun() {
    engine().openUrl(moreFunURL);
}

// ---- interstitials ----

void AdmobMediation::RequestInterstitial() {
    if (!initSuccess) {
        log("Pelko Mobile ads initialization failed");
        return;
    }
    // index switches between the two ad ids at each request, retries included: 0 requests
    // AdmobLoadingID and becomes 1, then 1 requests admobInterstitialID and becomes 0. A failed
    // load is therefore retried with the other id.
    if (index == 0) {
        auto ad = engine().ads().createInterstitial(AdmobLoadingID);
        index = 1;
        interstitialAd = std::move(ad);
        log("Request With Loading");
    } else {
        auto ad = engine().ads().createInterstitial(admobInterstitialID);
        index = 0;
        interstitialAd = std::move(ad);
        log("Request With Interstitial");
    }
    // The handlers are attached before load is called, so an event raised early in loading still
    // reaches them.
    interstitialAd->onAdLoaded.subscribe([this] { HandleOnAdLoaded(); });
    interstitialAd->onAdFailedToLoad.subscribe(
        [this](const AdError&) { HandleOnAdFailedToLoad(); });
    interstitialAd->onAdOpening.subscribe([this] { HandleOnAdOpened(); });
    interstitialAd->onAdClosed.subscribe([this] { HandleOnAdClosed(); });
    interstitialAd->onAdFailedToShow.subscribe(
        [this](const AdError&) { HandleOnAdFailedToShow(); });
    adRequestINT = AdRequest{};
    interstitialAd->load(adRequestINT);
}

void AdmobMediation::HandleOnAdLoaded() {
    log("HandleAdLoaded event received");
}

void AdmobMediation::HandleOnAdFailedToLoad() {
    interstitialAd->destroy();
    // RequestInterstitial puts a new ad in place of this one, so it is left to a timer rather than
    // run inside an event the old ad is still raising.
    invoke("RequestInterstitial", kRetrySeconds);
}

void AdmobMediation::HandleOnAdOpened() {
    log("HandleAdOpened event received");
}

void AdmobMediation::HandleOnAdClosed() {
    log("HandleAdClosed event received");
    interstitialAd->destroy();
    invoke("RequestInterstitial", kRetrySeconds);
}

void AdmobMediation::HandleOnAdFailedToShow() {
    interstitialAd->destroy();
    invoke("RequestInterstitial", kRetrySeconds);
}

// ---- rewarded videos ----

void AdmobMediation::RequestRewarded() {
    if (!initSuccess) {
        log("Pelko Mobile ads Initialization Failed");
        return;
    }
    if (!isRewardedUsed) return;
    // The previous video is dropped: freeing it ends its events too.
    rewardedAd = engine().ads().createRewarded(admobRewardedID);
    rewardedAd->onAdLoaded.subscribe([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onAdFailedToLoad.subscribe(
        [this](const AdError&) { HandleRewardedAdFailedToLoad(); });
    rewardedAd->onAdOpening.subscribe([this] { HandleRewardedAdOpening(); });
    rewardedAd->onAdFailedToShow.subscribe(
        [this](const AdError& error) { HandleRewardedAdFailedToShow(error); });
    rewardedAd->onUserEarnedReward.subscribe(
        [this](const Reward& reward) { HandleUserEarnedReward(reward); });
    rewardedAd->onAdClosed.subscribe([this] { HandleRewardedAdClosed(); });
    adRequestRV = AdRequest{};
    rewardedAd->load(adRequestRV);
    log("Pelko calling to request new ad after 3 seconds");
}

void AdmobMediation::HandleRewardedAdLoaded() {
    log("Pelko HandleRewardedAdLoaded event received");
}

void AdmobMediation::HandleRewardedAdFailedToLoad() {
    invoke("RequestRewarded", kRetrySeconds);
}

void AdmobMediation::HandleRewardedAdOpening() {
    log("Pelko HandleRewardedAdOpening event received");
}

void AdmobMediation::HandleRewardedAdFailedToShow(const AdError& error) {
    log("Pelko HandleRewardedAdFailedToShow event received with message: " + error.message);
    invoke("RequestRewarded", kRetrySeconds);
}

void AdmobMediation::HandleUserEarnedReward(const Reward& reward) {
    log("Pelko HandleRewardedAdRewarded event received for " + amountText(reward.amount) + " " +
        reward.type);
    // The reward is only noted here; the payout waits in onUpdate until the video has also been
    // reported closed.
    isRewarded = true;
}

void AdmobMediation::HandleRewardedAdClosed() {
    log("Pelko HandleRewardedAdClosed event received");
    invoke("RequestRewarded", kRetrySeconds);
    isAdClosed = true;
}

// ---- every frame: the reward payout ----

void AdmobMediation::onUpdate() {
    // A payout needs both flags. Closed with a reward raises the event once and clears both;
    // closed without one only clears isAdClosed; a reward earned while the video is still open
    // waits.
    if (!isAdClosed) return;
    if (isRewarded) {
        isRewarded = false;
        OnRewardedVideoCompletedEvent.raise();
    }
    isAdClosed = false;
}

void AdmobMediation::onDestroyed() {
    forgetIfRegistered();
    // The ads' handlers hold a plain this pointer, so the ads are freed together with the manager.
    interstitialAd.reset();
    bannerView.reset();
    rewardedAd.reset();
}

} // namespace lifesim
