// A full-screen video that pays the user a reward for watching it. Made by
// AdsSdk::createRewarded for one ad unit; each object loads and shows one video. Its events arrive
// on the main thread in a later frame, never from inside the call that caused them.
//
//   load(request)  -> onAdLoaded, or onAdFailedToLoad
//   show()         -> onAdOpening; when the user has earned it onUserEarnedReward; onAdClosed when
//                     the user closes it (the SDK may report the reward before or after the close);
//                     or onAdFailedToShow
//
// destroy() releases the video: it is no longer loaded and raises no more events. Freeing the
// object does the same.
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_values.h"

namespace lifesim {

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<const AdError&> onAdFailedToShow;
    AdEvent<const Reward&> onUserEarnedReward;
    AdEvent<> onAdClosed;

protected:
    RewardedAd() = default;
};

} // namespace lifesim
