/*
 * Hands each service to one world as a pointer, or through hooks and closures that refer back to
 * this object, so the platform must also stay at the same address while the world uses it.
 */
#include "host/simulated_platform.h"

#include "engine/world.h"
#include "host/sdk_hookup.h"

namespace lifesim {

void SimulatedPlatform::attach(World& world) {
    hookUp(world, ads);
    hookUp(world, splashAds);
    world.setAds(&ads);
    world.setSplashAds(&splashAds);
    hookUp(world, purchases);
    world.setPurchases(&purchases);
    world.setLinkOpener([this, &world](std::string_view address) {
        Status opened = links.open(address);
        // A failed open is logged and answered with false.
        if (!opened) world.log(opened.error());
        return opened.ok();
    });
    world.addPhaseHook(FramePhase::Platform, [this](double) { links.collectFinished(); });
    hookUp(world, http);
    world.setXml(&xml);
    world.setImageDecoder(&images);
}

} // namespace lifesim
