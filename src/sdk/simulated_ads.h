// An advertising SDK that serves made-up ads, for the headless game and the tests. It behaves the
// way the game sees a real one behave: every answer arrives on the main thread in a later frame,
// delivered in the world's platform phase, after a configurable delay of real (unscaled) time, so
// a paused game still gets its ads.
//
//   initialize    completes initDelay seconds after the first call (or when told)
//   load          answers loadLatency seconds later: loaded when fill is on, "no fill" otherwise
//   show          the ad opens in the next frame and stays on screen until the user closes it:
//                 after autoClose seconds, or when told (closeAd); a rewarded video then reports
//                 the reward (when rewardPays) and the close, in that order or, with
//                 rewardAfterClose, the reward a frame after the close
//
// What is on screen is kept as state a host can draw: the full-screen ad (its kind and unit, with
// a close control that calls closeAd) and the banners that are showing. Every load is reported
// as an ad-request trace event and every ad that appears as an ad-shown one, both as
// "KIND UNIT" ("interstitial test-interstitial-1").
//
// The SDK must outlive every ad object it has made.
#pragma once

#include "platform/ads/ads_sdk.h"
#include "sdk/sdk_report.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lifesim {

struct SimulatedAdsConfig {
    double initDelay = 2;   // seconds from the first initialize() to its completion
    double loadLatency = 1; // seconds from a load to its answer
    bool fill = true;       // whether loads fill; decided when the answer is due
    bool rewardPays = true; // whether a rewarded video that closes has earned its reward
    std::optional<double> autoClose =
        5.0; // the user closes a full-screen ad after this; none: only closeAd()
    double rewardAmount = 10;
    std::string rewardType = "coins";
    bool rewardAfterClose = false;
};

enum class AdKind { Interstitial, Rewarded, Banner };
inline constexpr std::array<AdKind, 3> kAdKinds = {AdKind::Interstitial, AdKind::Rewarded,
                                                   AdKind::Banner};
std::string_view adKindName(AdKind kind); // "interstitial", "rewarded", "banner"

struct AdOnScreen {
    AdKind kind;
    std::string adUnitId;
    AdPosition position = AdPosition::Center; // banners only
    AdSize size;                              // banners only
};

class SimulatedAds : public AdsSdk {
public:
    explicit SimulatedAds(SimulatedAdsConfig config = {});
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    // The host pumps the SDK once a frame, in the platform phase, with the frame's unscaled
    // step: answers that fall due are delivered then. Reports go to the reporter, if any.
    void pump(double unscaledStep);
    void setReporter(SdkReporter reporter) { reporter_ = std::move(reporter); }

    // Changes apply from the next answer on (an initialisation under way uses the new delay).
    SimulatedAdsConfig& config() { return config_; }

    // ---- the user and the network ----
    // A pending initialisation completes in the next frame.
    void completeInitialization();
    // The user presses the close control of the full-screen ad; false when none is open.
    [[nodiscard]] bool closeAd();

    // ---- what the screen shows ----
    bool initialized() const { return initialized_; }
    const std::optional<AdOnScreen>& fullScreenAd() const { return fullScreen_; }
    std::vector<AdOnScreen> visibleBanners() const;
    // How many ads of the kind have appeared on screen since the start.
    int shownCount(AdKind kind) const { return shown_[std::size_t(kind)]; }
    int initializeCalls() const { return initializeCalls_; }

    // ---- AdsSdk ----
    void initialize(InitializationCallback onComplete) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string adUnitId) override;
    std::unique_ptr<RewardedAd> createRewarded(std::string adUnitId) override;
    std::unique_ptr<BannerView> createBanner(std::string adUnitId, AdSize size,
                                             AdPosition position) override;

private:
    struct Ad;
    struct Delivery;
    template <class Interface> class AdObject; // the ad objects handed out
    class BannerObject;

    // The ad objects' side: each calls these for itself.
    void load(const std::shared_ptr<Ad>& ad);
    void show(const std::shared_ptr<Ad>& ad);
    void hide(Ad& ad);
    void destroy(Ad& ad);
    void release(Ad& ad); // the ad object is being freed

    void completePendingInitialization();
    void userCloses();
    void setBannerVisible(Ad& ad, bool visible);
    void later(const std::shared_ptr<Ad>& ad, double seconds, std::function<void()> run);
    void report(bool shown, const Ad& ad);

    SimulatedAdsConfig config_;
    SdkReporter reporter_;
    double now_ = 0; // real seconds pumped so far

    bool initialized_ = false;
    bool initStarted_ = false;
    bool initForced_ = false;
    double initStartedAt_ = 0;
    int initializeCalls_ = 0;
    std::vector<InitializationCallback> initWaiting_;

    std::vector<std::shared_ptr<Ad>> ads_; // every ad object alive, in creation order
    std::shared_ptr<Ad> screenAd_;         // the full-screen ad that holds the screen
    std::optional<AdOnScreen> fullScreen_; // what it shows, once it has opened
    double openedAt_ = 0;
    std::array<int, 3> shown_{};
    std::vector<Delivery> deliveries_;
};

} // namespace lifesim
