/*
 * showSplash() only records a request, and pump() turns it into a splash, so the caller never sees
 * one open inside its own call. The application id is read once, on the first request that finds
 * one, and kept from then on. Times are measured on a clock that pump() alone advances.
 */
#include "sdk/simulated_splash_ads.h"

#include <string>

namespace lifesim {

namespace {
constexpr double kTimeTolerance = 1e-9;
} // namespace

void SimulatedSplashAds::setApplicationIdReader(ApplicationIdReader reader) {
    reader_ = std::move(reader);
}

void SimulatedSplashAds::showSplash() {
    if (!setUp_) {
        std::string id = reader_ ? reader_() : std::string();
        if (id.empty()) {
            if (reporter_)
                reporter_(SdkReport::Log,
                          "Splash ads: no application id is configured, so no splash ad is shown");
            return;
        }
        applicationId_ = std::move(id);
        setUp_ = true;
    }
    // A flag, not a count: several requests before the next pump open one splash.
    if (!onScreen_) requested_ = true;
}

bool SimulatedSplashAds::close() {
    if (!onScreen_) return false;
    onScreen_ = false;
    return true;
}

void SimulatedSplashAds::pump(double unscaledStep) {
    now_ += unscaledStep;
    // Checked before a new splash opens, so even an autoClose of 0 leaves it on screen until the
    // following pump.
    if (onScreen_ && autoClose && now_ - openedAt_ + kTimeTolerance >= *autoClose)
        (void)close(); // it is on screen, so it closes
    if (!requested_) return;
    requested_ = false;
    onScreen_ = true;
    openedAt_ = now_;
    ++shown_;
    if (reporter_) reporter_(SdkReport::AdShown, "splash " + applicationId_);
}

} // namespace lifesim
