// The simulated splash SDK sets itself up with the identifier it reads, refuses without one, and
// shows one splash at a time.
#include "host/sdk_hookup.h"
#include "sdk/simulated_splash_ads.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

TEST(SimulatedSplashAdsTest, RefusesWithoutAnIdThenSetsUpOnceAndShowsOneSplashAtATime) {
    SimulatedSplashAds splash;
    TestWorld tw{{{"Empty", R"({"objects": []})"}}};
    World& world = tw.start("Empty");
    hookUp(world, splash);
    std::vector<std::string> shown;
    world.addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::AdShown) shown.push_back(e.text);
    });

    splash.showSplash(); // no reader yet
    std::string id;
    int reads = 0;
    splash.setApplicationIdReader([&] {
        ++reads;
        return id;
    });
    splash.showSplash(); // an empty id
    tw.frames(1);
    EXPECT_FALSE(splash.setUp());
    EXPECT_FALSE(splash.onScreen());
    EXPECT_EQ(world.logLines(),
              std::vector<std::string>(
                  2, "Splash ads: no application id is configured, so no splash ad is shown"));

    id = "app-7";
    splash.showSplash();
    splash.showSplash();
    EXPECT_FALSE(splash.onScreen()) << "a splash appears in the next frame";
    tw.frames(1);
    EXPECT_TRUE(splash.onScreen());
    splash.showSplash(); // one on screen already
    tw.frames(1);
    EXPECT_EQ(shown, std::vector<std::string>{"splash app-7"});

    EXPECT_TRUE(splash.close());
    EXPECT_FALSE(splash.close());
    splash.showSplash();
    tw.frames(1 + 180); // shown, then closed by itself after 3 s
    EXPECT_FALSE(splash.onScreen());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(reads, 2) << "the id is read until the SDK is set up, then never again";
}

} // namespace
} // namespace lifesim::test
