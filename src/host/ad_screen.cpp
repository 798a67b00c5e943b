/*
 * Turns the state of the simulated ad services into a list of overlays and passes a close back to
 * the service that owns the ad. overlays() puts banners first and at most one full-screen ad last,
 * and closeByKey relies on that order. overlays() also notes when a full-screen ad is first seen,
 * which starts the time behind its countdown. click only finds the close control and leaves the
 * closing to closeByKey.
 */
#include "host/ad_screen.h"

#include "engine/world.h"
#include "host/simulated_platform.h"

namespace lifesim {

AdScreen::AdScreen(SimulatedPlatform& platform, World& world) : platform_(platform), world_(world) {
    platform_.ads.config().autoClose.reset();
    platform_.splashAds.autoClose.reset();
}

bool AdScreen::covering() const {
    return platform_.ads.fullScreenAd().has_value() || platform_.splashAds.onScreen();
}

double AdScreen::openFor() const {
    // Zero until overlays() has seen the ad: covering() alone does not start the count.
    return wasOpen_ ? world_.unscaledTime() - openedAt_ : 0;
}

std::vector<AdOverlay> AdScreen::overlays() {
    Texts& texts = world_.texts();
    std::vector<AdOverlay> list;
    for (const AdOnScreen& banner : platform_.ads.visibleBanners()) {
        AdOverlay o;
        o.kind = AdOverlay::Kind::Banner;
        o.unit = banner.adUnitId;
        o.atTop = banner.position == AdPosition::Top || banner.position == AdPosition::TopLeft ||
                  banner.position == AdPosition::TopRight;
        o.title = texts.text("ad.tag");
        o.line = texts.text("ad.sponsoredBy", {o.unit});
        list.push_back(o);
    }
    bool open = covering();
    // Only the change from uncovered to covered sets the start, so an ad first seen at 12 s has
    // been open for 3 s at 15 s.
    if (open && !wasOpen_) openedAt_ = world_.unscaledTime();
    wasOpen_ = open;
    if (const auto& ad = platform_.ads.fullScreenAd()) {
        AdOverlay o;
        o.kind = ad->kind == AdKind::Rewarded ? AdOverlay::Kind::Rewarded
                                              : AdOverlay::Kind::Interstitial;
        o.unit = ad->adUnitId;
        o.secondsOpen = openFor();
        if (o.kind == AdOverlay::Kind::Rewarded) {
            o.title = texts.text("ad.rewardedVideo");
            o.line = o.closable() ? texts.text("ad.rewardEarned")
                                  : texts.text("ad.rewardIn", {std::to_string(o.countdown())});
        } else {
            o.title = texts.text("ad.advertisement");
        }
        list.push_back(o);
    } else if (platform_.splashAds.onScreen()) {
        AdOverlay o;
        o.kind = AdOverlay::Kind::Splash;
        o.unit = platform_.splashAds.applicationId();
        o.secondsOpen = openFor();
        o.title = texts.text("ad.sponsored");
        list.push_back(o);
    }
    return list;
}

bool AdScreen::click(const CanvasRect& canvas, float x, float y) {
    for (const AdOverlay& o : overlays()) {
        if (o.kind == AdOverlay::Kind::Banner || !o.closable()) continue;
        if (o.closeRect(canvas).contains(x, y)) return closeByKey();
    }
    return false;
}

bool AdScreen::closeByKey() {
    std::vector<AdOverlay> list = overlays();
    // A banner in last place means that no full-screen ad is open.
    if (list.empty() || list.back().kind == AdOverlay::Kind::Banner || !list.back().closable())
        return false;
    // Same precedence as in overlays(), so the ad that closes is the one that was listed.
    if (platform_.ads.fullScreenAd()) return platform_.ads.closeAd();
    return platform_.splashAds.close();
}

} // namespace lifesim
