// A banner at a fixed place on the screen. Made by AdsSdk::createBanner for one ad unit, size and
// position. It is on screen while it is loaded and shown; hide() takes it off until the next
// show(), destroy() removes it for good. Its events arrive on the main thread in a later frame.
// Freeing the object removes the banner too.
#pragma once

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_values.h"

namespace lifesim {

class BannerView {
public:
    virtual ~BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;

protected:
    BannerView() = default;
};

} // namespace lifesim
