// What a headless run gives the game in place of a phone's services: simulated ad networks, a
// simulated application store, and a link opener that only checks and records the addresses the
// game opens (or, when asked, hands them to the system's opener).
#pragma once

#include "sdk/link_opener.h"
#include "sdk/simulated_ads.h"
#include "sdk/simulated_purchases.h"
#include "sdk/simulated_splash_ads.h"

namespace lifesim {

class World;

struct SimulatedPlatform {
    SimulatedAds ads;
    SimulatedSplashAds splashAds;
    SimulatedPurchases purchases;
    LinkOpener links;

    explicit SimulatedPlatform(bool launchLinks)
        : links(launchLinks ? LinkOpener::Mode::Launch : LinkOpener::Mode::Record) {}

    // Before the world's first scene loads. The platform must outlive the world.
    void attach(World& world);
};

} // namespace lifesim
