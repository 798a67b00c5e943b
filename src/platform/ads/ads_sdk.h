// The mobile advertising SDK: interstitials, banners and rewarded videos. A component reaches it
// through engine().ads(). Every callback arrives on the main thread in a later frame.
//
// The ad objects it makes belong to the caller. The SDK itself lives longer than any of them.
#pragma once

#include "platform/ads/ad_position.h"
#include "platform/ads/ad_values.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

#include <functional>
#include <memory>
#include <string>

namespace lifesim {

class AdsSdk {
public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    virtual ~AdsSdk() = default;

    // Starts the SDK, once per run; every call's callback runs once the start is complete (at
    // once in a later frame when it already is). A host without ads never calls it back.
    virtual void initialize(InitializationCallback onComplete) = 0;

    // Never null.
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(std::string adUnitId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(std::string adUnitId, AdSize size,
                                                     AdPosition position) = 0;
};

} // namespace lifesim
