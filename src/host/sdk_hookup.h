// Ties the simulated SDKs to a world: each is pumped in the world's platform phase with the
// frame's unscaled step and reports to the world's trace and log. The SDK must outlive the world.
#pragma once

namespace lifesim {

class CurlHttpClient;
class World;
class SimulatedAds;
class SimulatedSplashAds;
class SimulatedPurchases;

void hookUp(World& world, SimulatedAds& ads);
void hookUp(World& world, SimulatedSplashAds& splash);
void hookUp(World& world, SimulatedPurchases& purchases);
// The HTTP client is polled in the platform phase and becomes the world's client.
void hookUp(World& world, CurlHttpClient& http);

} // namespace lifesim
