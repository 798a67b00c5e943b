/*
 * Connects SDK objects to a world in both directions: a hook in the platform phase drives the SDK,
 * and a reporter carries what happens in it back to the world. The three simulated SDKs share
 * reporterFor, while the HTTP client gets no reporter and is polled without a time step. Reporters
 * hold the world by reference, so no SDK may report once the world is gone.
 */
#include "host/sdk_hookup.h"

#include "engine/world.h"
#include "sdk/curl_http_client.h"
#include "sdk/simulated_ads.h"
#include "sdk/simulated_purchases.h"
#include "sdk/simulated_splash_ads.h"

#include <string>

namespace lifesim {

namespace {
SdkReporter reporterFor(World& world) {
    return [&world](SdkReport report, std::string_view text) {
        // Log text goes to the world's log; the other kinds become trace events of the same name.
        switch (report) {
        case SdkReport::AdRequest:
            world.report(TraceEvent::Kind::AdRequest, std::string(text));
            break;
        case SdkReport::AdShown: world.report(TraceEvent::Kind::AdShown, std::string(text)); break;
        case SdkReport::Log: world.log(text); break;
        case SdkReport::Error: world.report(TraceEvent::Kind::Error, std::string(text)); break;
        case SdkReport::Purchase:
            world.report(TraceEvent::Kind::Purchase, std::string(text));
            break;
        }
    };
}
} // namespace

void hookUp(World& world, SimulatedAds& ads) {
    ads.setReporter(reporterFor(world));
    // The hook ignores its own argument and reads the unscaled step on each call, so ads keep
    // their pace when the game's time is slowed or stopped.
    world.addPhaseHook(FramePhase::Platform,
                       [&world, &ads](double) { ads.pump(world.unscaledDeltaTime()); });
}

void hookUp(World& world, SimulatedSplashAds& splash) {
    splash.setReporter(reporterFor(world));
    world.addPhaseHook(FramePhase::Platform,
                       [&world, &splash](double) { splash.pump(world.unscaledDeltaTime()); });
}

void hookUp(World& world, SimulatedPurchases& purchases) {
    purchases.setReporter(reporterFor(world));
    world.addPhaseHook(FramePhase::Platform,
                       [&world, &purchases](double) { purchases.pump(world.unscaledDeltaTime()); });
}

void hookUp(World& world, CurlHttpClient& http) {
    world.setHttp(&http);
    world.addPhaseHook(FramePhase::Platform, [&http](double) { http.poll(); });
}

} // namespace lifesim
