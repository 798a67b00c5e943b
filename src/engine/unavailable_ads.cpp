/*
 * Implements the ad interfaces with methods that do nothing. The create methods return real
 * objects, never null, so a caller can go through load, show and destroy as usual. Nothing here
 * keeps state, so the calls may come in any order.
 */
#include "engine/unavailable_ads.h"

namespace lifesim {

namespace {

class NoInterstitial : public InterstitialAd {
public:
    void load(const AdRequest&) override {}
    // Stays false even after load(), which reports neither success nor failure.
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};

class NoRewarded : public RewardedAd {
public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};

class NoBanner : public BannerView {
public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

class NoAds : public AdsSdk {
public:
    // The callback is dropped: an SDK that is not there never completes its start.
    void initialize(InitializationCallback) override {}
    // The ad unit's string is ignored, and the caller owns the new object.
    std::unique_ptr<InterstitialAd> createInterstitial(std::string) override {
        return std::make_unique<NoInterstitial>();
    }
    std::unique_ptr<RewardedAd> createRewarded(std::string) override {
        return std::make_unique<NoRewarded>();
    }
    std::unique_ptr<BannerView> createBanner(std::string, AdSize, AdPosition) override {
        return std::make_unique<NoBanner>();
    }
};

class NoSplashAds : public SplashAdsSdk {
public:
    // The reader is dropped without being called.
    void setApplicationIdReader(ApplicationIdReader) override {}
    void showSplash() override {}
};

} // namespace

AdsSdk& unavailableAds() {
    // Built at the first call; later calls return the same object.
    static NoAds ads;
    return ads;
}

SplashAdsSdk& unavailableSplashAds() {
    static NoSplashAds ads;
    return ads;
}

} // namespace lifesim
