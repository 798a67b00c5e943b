// A full-screen ad shown between moments of play. Made by AdsSdk::createInterstitial for one ad
// unit; each object loads and shows one ad. Its events arrive on the main thread in a later frame,
// never from inside the call that caused them.
//
//   load(request)  -> onAdLoaded, or onAdFailedToLoad
//   show()         -> onAdOpening, later onAdClosed when the user closes it; or onAdFailedToShow
//
// destroy() releases the ad: it is no longer loaded and raises no more events. Freeing the object
// does the same, so callbacks never reach a subscriber that freed it.
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_values.h"

namespace lifesim {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<const AdError&> onAdFailedToShow;

protected:
    InterstitialAd() = default;
};

} // namespace lifesim
