// Rotator: the turn of every frame is the curve's value at the scaled time times the speed, tilt
// is removed, and a pause stops the time but not the turning.
#include "game/presentation/rotator.h"
#include "support/test_world.h"

#include <cmath>

namespace lifesim::test {
namespace {

struct RotatorTest : ::testing::Test {
    // The curve rises from 1 at 0 s to 3 at 10 s: turn = (1 + t / 5) x 2 degrees a frame.
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Prop", "rotation": [30, 45, 10],
        "components": [{"type": "Rotator", "speed": 2,
                        "curve": {"keys": [[0, 1], [10, 3]], "linear": true}}]}]})"}},
                 WorldOptions{0.1}};
    Transform* prop = nullptr;
    double yaw = 45; // expected, in degrees

    void SetUp() override {
        tw.with<Rotator>().start("Scene");
        prop = &tw.object("Prop").transform();
    }
    static double turnAt(double t) { return (1 + t / 5) * 2; }
    static double gap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
    void expectYaw(const char* when) {
        Vec3 euler = prop->eulerAngles();
        EXPECT_LT(gap(euler.y, yaw), 1e-2) << when;
        EXPECT_LT(gap(euler.x, 0), 1e-3) << when << ": no pitch";
        EXPECT_LT(gap(euler.z, 0), 1e-3) << when << ": no roll";
    }
};

TEST_F(RotatorTest, TurnsByTheCurveAtTheTimeTimesTheSpeedAndRemovesTilt) {
    for (int frame = 1; frame <= 20; ++frame) {
        tw.frames(1);
        yaw += turnAt(frame * 0.1);
        expectYaw("after the frame");
    }
}

TEST_F(RotatorTest, APauseStopsTheTimeButNotTheTurning) {
    tw.frames(10); // 1 s
    for (int frame = 1; frame <= 10; ++frame) yaw += turnAt(frame * 0.1);
    tw.world().setTimeScale(0);
    tw.frames(5);
    yaw += 5 * turnAt(1);
    expectYaw("paused");
    tw.world().setTimeScale(1);
    tw.frames(1);
    yaw += turnAt(1.1);
    expectYaw("resumed");
}

} // namespace
} // namespace lifesim::test
