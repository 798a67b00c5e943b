// The ad SDKs of a host that has none: nothing initialises, nothing loads, nothing is shown.
// The engine hands these out until the host provides real ones, so the game can always call.
#pragma once

#include "platform/ads/ads_sdk.h"
#include "platform/ads/splash_ads_sdk.h"

namespace lifesim {

AdsSdk& unavailableAds();
SplashAdsSdk& unavailableSplashAds();

} // namespace lifesim
