// The window's frame count: each stay in a scene on its own line, with its rate and the fewest
// frames presented in a whole second of it (where a stall shows that the rate hides).
#include "host/frame_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace lifesim {
namespace {

using ::testing::HasSubstr;

TEST(FrameStats, CountsEachStayWithItsRateAndItsSlowestSecond) {
    FrameStats stats;
    FrameStats::Clock::time_point t0{};
    auto at = [&](double seconds) {
        return t0 + std::chrono::duration_cast<FrameStats::Clock::duration>(
                        std::chrono::duration<double>(seconds));
    };
    // The menu at 60 frames a second for a second.
    for (int i = 0; i < 60; ++i) stats.presented("MainMenu", at(i / 60.0));
    // Then the level: two seconds at 60, a second at 30, and half a second at 60.
    double t = 1;
    auto run = [&](int frames, double rate) {
        for (int i = 0; i < frames; ++i, t += 1 / rate) stats.presented("GamePlay", at(t));
    };
    run(120, 60);
    run(30, 30);
    run(30, 60);
    std::ostringstream out;
    stats.report(out);
    std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("frames: MainMenu 60 in 1.0 s, 60.0 a second\n"));
    EXPECT_THAT(text, HasSubstr("frames: GamePlay 180 in 3.5 s, 51.4 a second, the slowest "
                                "second 30\n"));
}

TEST(FrameStats, TheLaunchTimeComesFirst) {
    FrameStats stats;
    stats.firstPicture(0.2149);
    stats.presented("Splash", FrameStats::Clock::time_point{});
    std::ostringstream out;
    stats.report(out);
    EXPECT_EQ(out.str().rfind("first picture: 0.21 s after launch\nframes: Splash 1 in 0.0 s", 0),
              0u)
        << out.str();
}

TEST(FrameStats, SaysNothingWithoutFrames) {
    std::ostringstream out;
    FrameStats{}.report(out);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace lifesim
