#include "host/simulated_platform.h"

#include "engine/world.h"
#include "host/sdk_hookup.h"

namespace lifesim {

void SimulatedPlatform::attach(World& world) {
    hookUp(world, ads);
    hookUp(world, splashAds);
    world.setAds(&ads);
    world.setSplashAds(&splashAds);
    world.setPurchases(&purchases);
    purchases.onPurchase = [&world](const std::string& what) {
        world.report(TraceEvent::Kind::Purchase, what);
    };
    purchases.onError = [&world](const std::string& what) {
        world.report(TraceEvent::Kind::Error, what);
    };
    world.setLinkOpener([this, &world](std::string_view address) {
        std::string refusal;
        if (links.open(address, refusal)) return true;
        world.log(refusal);
        return false;
    });
    world.addPhaseHook(FramePhase::Platform, [this, &world](double) {
        purchases.pump(world.unscaledDeltaTime());
        links.collectFinished();
    });
}

} // namespace lifesim
