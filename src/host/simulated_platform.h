// What a run gives the game in place of a phone's services: simulated ad networks, a simulated
// application store, a link opener that only checks and records the addresses the game opens
// (or, when asked, hands them to the system's opener), and the real network: the HTTP client, the
// XML reader and the picture decoder of the cross-promotion icon.
#pragma once

#include "sdk/curl_http_client.h"
#include "sdk/link_opener.h"
#include "sdk/pugi_xml_reader.h"
#include "sdk/simulated_ads.h"
#include "sdk/simulated_purchases.h"
#include "sdk/simulated_splash_ads.h"
#include "sdk/stb_image_decoder.h"

namespace lifesim {

class World;

struct SimulatedPlatform {
    SimulatedAds ads;
    SimulatedSplashAds splashAds;
    SimulatedPurchases purchases;
    LinkOpener links;
    CurlHttpClient http;
    PugiXmlReader xml;
    StbImageDecoder images;

    explicit SimulatedPlatform(bool launchLinks, HttpSettings httpSettings = {})
        : links(launchLinks ? LinkOpener::Mode::Launch : LinkOpener::Mode::Record),
          http(httpSettings) {}

    // Before the world's first scene loads. The platform must outlive the world.
    void attach(World& world);
};

} // namespace lifesim
