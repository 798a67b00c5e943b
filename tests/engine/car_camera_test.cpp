// The car camera turns after the car's heading smoothly, standing its full distance behind the
// car however the car moves, and keeps clear of a post beside its way, easing back out once the
// post is gone.
#include "platform/vehicle/car_controller.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lifesim::test {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;

// The car at the origin facing +Z, its camera 8 m behind and 3 m above; a post 0.4 m wide stands
// 4 m behind the car, half a metre to the side of the camera's line.
std::string scene(bool post) {
    std::string objects = R"(
  {"name": "Car", "position": [0, 0, 0]},
  {"name": "CarCam", "components": [{"type": "Camera"},
     {"type": "CarCamera", "playerCar": "Car", "distance": 8, "height": 3}]})";
    if (post)
        objects += R"(,
  {"name": "Post", "position": [0.7, 2, -4],
   "components": [{"type": "BoxCollider", "size": [0.4, 4, 0.4]}]})";
    return R"({"objects": [)" + objects + "]}";
}

struct CarCameraTest : ::testing::Test {
    Vec3 camera(TestWorld& tw) { return tw.object("CarCam").transform().position(); }
    // Where the camera stands seen from the car: degrees round from behind it, metres away.
    static float bearing(Vec3 car, Vec3 cam) {
        return std::atan2(car.x - cam.x, car.z - cam.z) * kDegrees;
    }
    static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(CarCameraTest, ItTurnsAfterTheCarsHeadingSmoothlyAndKeepsItsDistance) {
    TestWorld tw{{{"Scene", scene(false)}}};
    tw.start("Scene");
    tw.frames(2);
    EXPECT_NEAR(bearing({}, camera(tw)), 0, 0.01f);
    // The car turns to face +X and drives on fast: the camera swings round behind it within a
    // second, a little every frame, and never falls back.
    Transform& car = tw.object("Car").transform();
    car.setRotation(Quat::euler({0, 90, 0}));
    float last = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        car.setPosition(car.position() + Vec3{14.0f / 60, 0, 0});
        tw.frames(1);
        float now = bearing(car.position(), camera(tw));
        EXPECT_GE(now, last - 1e-3f) << "frame " << frame;
        EXPECT_LT(now - last, 20) << "jumped at frame " << frame;
        EXPECT_NEAR(flatDistance(car.position(), camera(tw)), 8, 0.01f) << "frame " << frame;
        last = now;
    }
    EXPECT_NEAR(last, 90, 2);
}

TEST_F(CarCameraTest, APostBesideItsWayBringsItInUntilThePostIsGone) {
    TestWorld tw{{{"Scene", scene(true)}}};
    tw.start("Scene");
    tw.frames(2);
    float near = flatDistance({}, camera(tw));
    EXPECT_LT(near, 4); // in front of the post, not beside it
    EXPECT_GE(near, 2);
    tw.object("Post").setActive(false);
    tw.frames(2);
    EXPECT_GT(flatDistance({}, camera(tw)), near); // easing out
    EXPECT_LT(flatDistance({}, camera(tw)), 7.5f);
    tw.frames(120);
    EXPECT_NEAR(flatDistance({}, camera(tw)), 8, 0.01f);
}

} // namespace
} // namespace lifesim::test
