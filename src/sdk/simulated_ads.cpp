/*
 * Simulates an ad network on a clock that only pump() moves. Calls on the ad objects change the
 * shared Ad state at once, but what the game hears goes through later() into a queue that pump()
 * empties as answers fall due. A full-screen ad claims the screen in show(), opens in a queued
 * step and gives the screen back in userCloses() or destroy(). Queued steps hold the Ad by shared
 * pointer, so an ad object may be freed inside its own callback.
 */
#include "sdk/simulated_ads.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace lifesim {

namespace {
// Summed steps fall slightly short: ten of 0.1 make 0.9999999999999999, and without this slack an
// answer due at 1 would come a frame late.
constexpr double kTimeTolerance = 1e-9;
} // namespace

std::string_view adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
    }
    return "ad";
}

// One ad object's state. It outlives the object while answers for it are still queued, which
// then find it destroyed and are dropped.
struct SimulatedAds::Ad {
    enum class Status { Idle, Loading, Loaded, Failed, Showing, Done };

    AdKind kind = AdKind::Interstitial;
    std::string unit;
    AdPosition position = AdPosition::Center;
    AdSize size;
    Status status = Status::Idle;
    unsigned generation = 0; // of the latest load; answers to earlier ones are dropped
    bool destroyed = false;
    bool showRequested = false; // banners: shown once loaded
    bool visible = false;       // banners
    // Points back to the ad object while that lives; release() sets it to monostate, and raising
    // an event then does nothing.
    std::variant<std::monostate, InterstitialAd*, RewardedAd*, BannerView*> owner;
};

// due is a time on the now_ clock, not a delay.
struct SimulatedAds::Delivery {
    double due;
    std::shared_ptr<Ad> ad;
    std::function<void()> run;
};

namespace {

// Runs f on the ad object, when there still is one. f may free it: nothing touches it afterwards.
template <class F> void withOwner(const auto& ad, F&& f) {
    std::visit(
        [&](auto owner) {
            // The test must be made at compile time, because monostate cannot be dereferenced.
            if constexpr (!std::is_same_v<decltype(owner), std::monostate>) f(*owner);
        },
        ad.owner);
}

void raiseLoaded(const auto& ad) {
    withOwner(ad, [](auto& o) { o.onAdLoaded.raise(); });
}
void raiseFailedToLoad(const auto& ad, const AdError& error) {
    withOwner(ad, [&](auto& o) { o.onAdFailedToLoad.raise(error); });
}
void raiseOpening(const auto& ad) {
    withOwner(ad, [](auto& o) {
        // An interface without this event compiles to no call, so one helper serves every ad kind.
        if constexpr (requires { o.onAdOpening; }) o.onAdOpening.raise();
    });
}
void raiseClosed(const auto& ad) {
    withOwner(ad, [](auto& o) {
        if constexpr (requires { o.onAdClosed; }) o.onAdClosed.raise();
    });
}
void raiseFailedToShow(const auto& ad, const AdError& error) {
    withOwner(ad, [&](auto& o) {
        if constexpr (requires { o.onAdFailedToShow; }) o.onAdFailedToShow.raise(error);
    });
}
void raiseEarned(const auto& ad, const Reward& reward) {
    withOwner(ad, [&](auto& o) {
        if constexpr (requires { o.onUserEarnedReward; }) o.onUserEarnedReward.raise(reward);
    });
}

} // namespace

// ---- the ad objects ----

template <class Interface> class SimulatedAds::AdObject : public Interface {
public:
    AdObject(SimulatedAds& sdk, std::shared_ptr<Ad> ad) : sdk_(sdk), ad_(std::move(ad)) {
        ad_->owner = static_cast<Interface*>(this);
    }
    // Clears the owner pointer before the object is gone, so that no queued answer can reach it.
    ~AdObject() override { sdk_.release(*ad_); }

    void load(const AdRequest&) override { sdk_.load(ad_); }
    bool isLoaded() const override { return !ad_->destroyed && ad_->status == Ad::Status::Loaded; }
    void show() override { sdk_.show(ad_); }
    void destroy() override { sdk_.destroy(*ad_); }

protected:
    SimulatedAds& sdk_;
    std::shared_ptr<Ad> ad_;
};

class SimulatedAds::BannerObject : public AdObject<BannerView> {
public:
    using AdObject::AdObject;
    void hide() override { sdk_.hide(*ad_); }
};

// ---- set-up ----

SimulatedAds::SimulatedAds(SimulatedAdsConfig config) : config_(std::move(config)) {}

// Defined here because destroying the queue needs the complete Delivery type, which the header
// only declares.
SimulatedAds::~SimulatedAds() = default;

// ---- the frame ----

void SimulatedAds::pump(double unscaledStep) {
    now_ += unscaledStep;

    // Answers that fall due now; those queued while these run wait for the next frame.
    std::vector<Delivery> due;
    // The queue is split before anything runs, since callbacks may add to deliveries_ and would
    // upset a loop over it.
    std::vector<Delivery> later;
    for (Delivery& d : deliveries_)
        (d.due <= now_ + kTimeTolerance ? due : later).push_back(std::move(d));
    deliveries_ = std::move(later);
    // Stable, so answers due at the same moment keep the order they were queued in; the reward and
    // the close of a rewarded ad rely on that.
    std::stable_sort(due.begin(), due.end(),
                     [](const Delivery& a, const Delivery& b) { return a.due < b.due; });

    // A start completes whether or not anyone waits for it; later callers hear in the next frame.
    bool started = initialized_ ||
                   (initStarted_ &&
                    (initForced_ || now_ - initStartedAt_ + kTimeTolerance >= config_.initDelay));
    // Also true after completion when new callbacks wait, so a late initialize() is answered too.
    if (started && (!initialized_ || !initWaiting_.empty())) completePendingInitialization();

    // The batch is already split off, so the events this close queues arrive in the next frame.
    if (fullScreen_ && config_.autoClose && now_ - openedAt_ + kTimeTolerance >= *config_.autoClose)
        userCloses();

    for (Delivery& d : due) {
        // Tested just before each run, because an earlier callback of this batch may have
        // destroyed the ad.
        if (d.ad && d.ad->destroyed) continue;
        // A failing subscriber ends only its own callback; the other deliveries still arrive.
        try {
            d.run();
        } catch (const std::exception& e) {
            if (reporter_)
                reporter_(SdkReport::Error, std::string("an ad callback failed: ") + e.what());
        }
    }
}

void SimulatedAds::later(const std::shared_ptr<Ad>& ad, double seconds, std::function<void()> run) {
    // A delay of zero or less means the next pump: at now_ = 3, a delay of 1 is due at 4 and one
    // of -1 at 3.
    deliveries_.push_back({now_ + std::max(0.0, seconds), ad, std::move(run)});
}

void SimulatedAds::report(bool shown, const Ad& ad) {
    if (!reporter_) return;
    reporter_(shown ? SdkReport::AdShown : SdkReport::AdRequest,
              std::string(adKindName(ad.kind)) + " " + ad.unit);
}

// ---- initialisation ----

void SimulatedAds::initialize(InitializationCallback onComplete) {
    ++initializeCalls_;
    if (onComplete) initWaiting_.push_back(std::move(onComplete));
    // Only the first call starts the clock; later ones just add their callback.
    if (!initStarted_) {
        initStarted_ = true;
        initStartedAt_ = now_;
    }
}

void SimulatedAds::completeInitialization() {
    // Forcing does not start anything: pump() still asks for initStarted_, so when called early it
    // takes effect once initialize() has been called.
    initForced_ = true;
}

void SimulatedAds::completePendingInitialization() {
    initialized_ = true;
    // Moved out first, because a callback may call initialize() again; its new callback then waits
    // for the next frame instead of growing the list being walked.
    std::vector<InitializationCallback> waiting = std::move(initWaiting_);
    initWaiting_.clear();
    InitializationStatus status{true, "simulated ad network ready"};
    for (InitializationCallback& done : waiting) done(status);
}

// ---- ad objects ----

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(std::string adUnitId) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Interstitial;
    ad->unit = std::move(adUnitId);
    ads_.push_back(ad);
    return std::make_unique<AdObject<InterstitialAd>>(*this, ad);
}

std::unique_ptr<RewardedAd> SimulatedAds::createRewarded(std::string adUnitId) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Rewarded;
    ad->unit = std::move(adUnitId);
    ads_.push_back(ad);
    return std::make_unique<AdObject<RewardedAd>>(*this, ad);
}

std::unique_ptr<BannerView> SimulatedAds::createBanner(std::string adUnitId, AdSize size,
                                                       AdPosition position) {
    auto ad = std::make_shared<Ad>();
    ad->kind = AdKind::Banner;
    ad->unit = std::move(adUnitId);
    ad->size = size;
    ad->position = position;
    ads_.push_back(ad);
    return std::make_unique<BannerObject>(*this, ad);
}

void SimulatedAds::load(const std::shared_ptr<Ad>& ad) {
    // An ad on screen cannot be reloaded, but a loaded one can, and isLoaded() is false again
    // until the new answer.
    if (ad->destroyed || ad->status == Ad::Status::Showing) return;
    ad->status = Ad::Status::Loading;
    // With two loads in a row the first answer carries 1 and finds 2, so only the second counts.
    unsigned generation = ++ad->generation;
    report(false, *ad);
    later(ad, config_.loadLatency, [this, ad, generation] {
        if (ad->generation != generation || ad->status != Ad::Status::Loading) return;
        if (config_.fill) {
            ad->status = Ad::Status::Loaded;
            // Done before the event, so a subscriber already finds the banner on screen.
            if (ad->kind == AdKind::Banner && ad->showRequested) setBannerVisible(*ad, true);
            raiseLoaded(*ad);
        } else {
            ad->status = Ad::Status::Failed;
            raiseFailedToLoad(*ad, AdError{3, "No fill."});
        }
    });
}

void SimulatedAds::show(const std::shared_ptr<Ad>& ad) {
    if (ad->destroyed) return;
    if (ad->kind == AdKind::Banner) {
        // Remembered even when nothing is loaded yet; the load's answer then shows the banner.
        ad->showRequested = true;
        if (ad->status == Ad::Status::Loaded) setBannerVisible(*ad, true);
        return;
    }
    auto fail = [&](std::string message) {
        // The refusal is queued like other answers, so show() never calls back into the game while
        // it runs. The message is copied because this lambda outlives the call.
        later(ad, 0, [ad, message] { raiseFailedToShow(*ad, AdError{1, message}); });
    };
    if (ad->status != Ad::Status::Loaded) return fail("The ad is not ready to be shown.");
    if (screenAd_) return fail("Another ad is already showing.");
    ad->status = Ad::Status::Showing;
    // Claims the screen at once, before the ad opens, so a second ad shown in the same frame is
    // refused. fullScreen_ stays empty until the opening, and closeAd() returns false until then.
    screenAd_ = ad;
    later(ad, 0, [this, ad] {
        if (screenAd_ != ad) return;
        fullScreen_ = AdOnScreen{ad->kind, ad->unit, AdPosition::Center, AdSize{}};
        openedAt_ = now_;
        ++shown_[std::size_t(ad->kind)];
        report(true, *ad);
        raiseOpening(*ad);
    });
}

bool SimulatedAds::closeAd() {
    if (!fullScreen_) return false;
    userCloses();
    return true;
}

void SimulatedAds::userCloses() {
    // The screen is freed before the events are delivered, so a close callback can show the next
    // ad. The local pointer keeps this one alive.
    std::shared_ptr<Ad> ad = std::move(screenAd_);
    screenAd_.reset();
    fullScreen_.reset();
    // Done is not Loaded, so the ad needs a new load before it can be shown again.
    ad->status = Ad::Status::Done;
    bool pays = ad->kind == AdKind::Rewarded && config_.rewardPays;
    Reward reward{config_.rewardAmount, config_.rewardType};
    if (!pays) {
        later(ad, 0, [ad] { raiseClosed(*ad); });
    } else if (!config_.rewardAfterClose) {
        later(ad, 0, [ad, reward] { raiseEarned(*ad, reward); });
        later(ad, 0, [ad] { raiseClosed(*ad); });
    } else {
        // The reward is queued only while the close is being delivered, which puts it one pump
        // later. If the game destroys the ad in its close callback, pump() drops the reward.
        later(ad, 0, [this, ad, reward] {
            raiseClosed(*ad);
            later(ad, 0, [ad, reward] { raiseEarned(*ad, reward); });
        });
    }
}

void SimulatedAds::hide(Ad& ad) {
    // Also withdraws a request made before loading finished, or the load's answer would bring the
    // banner back.
    ad.showRequested = false;
    setBannerVisible(ad, false);
}

void SimulatedAds::setBannerVisible(Ad& ad, bool visible) {
    // A repeated show neither counts nor reports twice, while hiding and showing again counts as a
    // new appearance.
    if (ad.visible == visible || (visible && ad.destroyed)) return;
    ad.visible = visible;
    if (!visible) return;
    ++shown_[std::size_t(AdKind::Banner)];
    report(true, ad);
}

void SimulatedAds::destroy(Ad& ad) {
    ad.destroyed = true;
    ad.status = Ad::Status::Done;
    ad.visible = false;
    // Gives up the screen whether the ad has opened or only claimed it; no close event is queued.
    if (screenAd_.get() == &ad) {
        screenAd_.reset();
        fullScreen_.reset();
    }
}

void SimulatedAds::release(Ad& ad) {
    destroy(ad);
    ad.owner = std::monostate{};
    // The ad object still holds its own pointer here, so the reference stays valid while the list
    // lets go.
    std::erase_if(ads_, [&](const std::shared_ptr<Ad>& a) { return a.get() == &ad; });
}

std::vector<AdOnScreen> SimulatedAds::visibleBanners() const {
    std::vector<AdOnScreen> banners;
    for (const auto& ad : ads_)
        if (ad->kind == AdKind::Banner && ad->visible)
            banners.push_back({AdKind::Banner, ad->unit, ad->position, ad->size});
    return banners;
}

} // namespace lifesim
