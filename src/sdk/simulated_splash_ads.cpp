#include "sdk/simulated_splash_ads.h"

#include "engine/world.h"

namespace lifesim {

namespace {
constexpr double kTimeTolerance = 1e-9;
} // namespace

void SimulatedSplashAds::attach(World& world) {
    world_ = &world;
    world.addPhaseHook(FramePhase::Platform, [this](double) { onPlatformPhase(); });
}

void SimulatedSplashAds::setApplicationIdReader(ApplicationIdReader reader) {
    reader_ = std::move(reader);
}

void SimulatedSplashAds::showSplash() {
    if (!setUp_) {
        std::string id = reader_ ? reader_() : std::string();
        if (id.empty()) {
            if (world_)
                world_->log(
                    "Splash ads: no application id is configured, so no splash ad is shown");
            return;
        }
        applicationId_ = std::move(id);
        setUp_ = true;
    }
    if (!onScreen_) requested_ = true;
}

bool SimulatedSplashAds::close() {
    if (!onScreen_) return false;
    onScreen_ = false;
    return true;
}

void SimulatedSplashAds::onPlatformPhase() {
    now_ += world_->unscaledDeltaTime();
    if (onScreen_ && autoClose && now_ - openedAt_ + kTimeTolerance >= *autoClose) close();
    if (!requested_) return;
    requested_ = false;
    onScreen_ = true;
    openedAt_ = now_;
    ++shown_;
    world_->report(TraceEvent::Kind::AdShown, "splash " + applicationId_);
}

} // namespace lifesim
