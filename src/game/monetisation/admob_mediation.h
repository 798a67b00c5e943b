// The ads manager: the one object through which the game shows advertisements and opens its store
// links. It keeps an interstitial and (when rewarded videos are used) a rewarded video loading in
// the background once the SDK is ready, requests the next one 3 s after each is closed or fails,
// and hands the reward of a rewarded video to the game through OnRewardedVideoCompletedEvent.
//
// There is one per run. It sits on a scene object (placed in the splash scene), makes that object
// survive scene changes and is reached through Instance(). A second one that comes into being
// later (a scene holding one is loaded again) destroys its own object and starts nothing.
//
// It never reads the progress store: callers look at RemoveAds before they ask for a banner or an
// interstitial. Every operation may be called at any time, also before the SDK has started.
//
// The SDK's callbacks only write log lines, set isRewarded and isAdClosed, destroy the used
// interstitial and schedule the next request; the per-frame update turns the two flags into the
// event, so subscribers are never called from inside an SDK callback.
//
// Lifetime: the ad objects belong to the manager, so their callbacks go with it; the SDK's
// initialisation callback checks that the manager still exists; Instance() forgets a manager that
// is destroyed. All ad unit identifiers and addresses are scene data.
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_position.h"
#include "platform/ads/ad_values.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/object.h"

#include <functional>
#include <memory>
#include <string>

namespace lifesim {

class AdmobMediation : public Component {
    LIFESIM_COMPONENT(AdmobMediation)
public:
    // What OnRewardedVideoCompletedEvent calls: no amount, each subscriber decides its own reward.
    using CompleteRewarded = std::function<void()>;

    ~AdmobMediation() override;

    // ---- scene data ----
    std::string moreFunURL; // the more-games page opened by MoreFun
    AdPosition bannerPosition = AdPosition::Bottom;
    std::string admobBannerID;
    std::string admobInterstitialID; // used on every second interstitial request
    bool isRewardedUsed = false;
    std::string admobRewardedID;
    std::string AdmobLoadingID; // used on the first interstitial request and every second after
    std::string GPStartAppID;   // read by the splash ad SDK when it sets itself up
    std::string storeHost;      // the application store for RateUs: "https://store.example.com"

    // ---- runtime ----
    std::unique_ptr<InterstitialAd> interstitialAd; // being loaded, loaded or shown
    std::unique_ptr<BannerView> bannerView;         // the newest banner
    std::unique_ptr<RewardedAd> rewardedAd;         // being loaded, loaded or shown
    bool initSuccess = false; // true from the moment the SDK reports its start complete
    AdRequest adRequestRV;    // the last request built for each kind of ad; not read again
    AdRequest adRequestINT;
    AdRequest adRequestBAN;

private:
    static inline AdmobMediation* _instance = nullptr; // the registered manager behind Instance

public:
    // Raised from the per-frame update, once for each rewarded video whose reward the user earned.
    // Subscribers are called in the order they subscribed; a component connects() and keeps the
    // AdSubscription, which ends with it. A reward that falls due while nobody subscribes is
    // dropped.
    static inline AdEvent<> OnRewardedVideoCompletedEvent;

private:
    int index = 0;           // the next interstitial unit: 0 AdmobLoadingID, 1 admobInterstitialID
    bool isAdClosed = false; // a rewarded video has closed; the update has not handled it yet
    bool isRewarded = false; // the user earned a reward that has not been paid out yet

public:
    // The registered ads manager. With none registered, the first one among the active objects of
    // the loaded scenes is registered and made to survive scene changes; null when there is none,
    // and the caller then skips its ad call.
    static AdmobMediation* Instance(Engine& engine);
    // Forgets the registered manager and every subscriber: for tests that start a fresh game in
    // the same process.
    static void resetStatics();

    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    bool IsRewardedVideoAvailable() const;
    void ShowRewarded();
    void ShowSplashAd();
    void RateUs();
    void MoreFun();
    void RequestInterstitial();
    void RequestRewarded();

    static void describe(Describe<AdmobMediation>& d) {
        d.field("moreFunURL", &AdmobMediation::moreFunURL)
            .field("bannerPosition", &AdmobMediation::bannerPosition)
            .field("admobBannerID", &AdmobMediation::admobBannerID)
            .field("admobInterstitialID", &AdmobMediation::admobInterstitialID)
            .field("isRewardedUsed", &AdmobMediation::isRewardedUsed)
            .field("admobRewardedID", &AdmobMediation::admobRewardedID)
            .field("AdmobLoadingID", &AdmobMediation::AdmobLoadingID)
            .field("GPStartAppID", &AdmobMediation::GPStartAppID)
            .field("storeHost", &AdmobMediation::storeHost);
        d.op("ShowInterstitial", &AdmobMediation::ShowInterstitial)
            .op("ShowBanner", &AdmobMediation::ShowBanner)
            .op("HideBanner", &AdmobMediation::HideBanner)
            .op("ShowRewarded", &AdmobMediation::ShowRewarded)
            .op("ShowSplashAd", &AdmobMediation::ShowSplashAd)
            .op("RateUs", &AdmobMediation::RateUs)
            .op("MoreFun", &AdmobMediation::MoreFun)
            .op("RequestInterstitial", &AdmobMediation::RequestInterstitial)
            .op("RequestRewarded", &AdmobMediation::RequestRewarded);
    }

protected:
    void onCreated() override;
    void onUpdate() override;
    void onDestroyed() override;

private:
    void onInitializationComplete();

    // Interstitial events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdFailedToShow();

    // Rewarded video events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const AdError& error);
    void HandleUserEarnedReward(const Reward& reward);
    void HandleRewardedAdClosed();

    void forgetIfRegistered();

    // Expires with the manager: the SDK's initialisation callback checks it before touching us.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace lifesim
