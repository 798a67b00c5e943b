// The following cameras keep in front of the scenery between them and what they follow: the
// walking rig's camera comes in to stand before a wall behind the character and goes back out
// once the wall is gone; the car camera stands before a wall behind the car. A body (a parked
// car, a crate) brings the walking camera in too, but not the car camera, whose line of sight
// starts inside its own car.
#include "platform/free_look_camera.h"
#include "platform/vehicle/car_controller.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace lifesim::test {
namespace {

// A wall 1 m thick across z = -3 (the walker stands at the origin, the rig's camera 6 m behind
// it, the car camera 8 m behind the car), and a crate that is a rigid body.
std::string scene(bool wall, bool crate) {
    std::string objects = R"(
  {"name": "Boy", "position": [0, 0, 0]},
  {"name": "Car", "position": [0, 0, 0]},
  {"name": "Rig", "components": [{"type": "FreeLookCamera", "target": "Boy"}],
   "children": [{"name": "Camera", "position": [0, 2.6, -6],
                 "components": [{"type": "Camera"}]}]},
  {"name": "CarCam", "components": [{"type": "Camera"},
     {"type": "CarCamera", "playerCar": "Car", "distance": 8, "height": 3}]})";
    if (wall)
        objects += R"(,
  {"name": "Wall", "position": [0, 2, -3],
   "components": [{"type": "BoxCollider", "size": [20, 8, 1]}]})";
    if (crate)
        objects += R"(,
  {"name": "Crate", "position": [0, 2, -3], "components": [
     {"type": "Rigidbody", "useGravity": false, "isKinematic": true},
     {"type": "BoxCollider", "size": [20, 8, 1]}]})";
    return R"({"objects": [)" + objects + "]}";
}

TEST(FollowCamera, TheRigsCameraStandsBeforeAWallAndGoesBackOutWhenItIsGone) {
    TestWorld tw{{{"Scene", scene(true, false)}}};
    tw.start("Scene");
    tw.frames(2);
    Vec3 at = tw.object("Rig/Camera").transform().position();
    EXPECT_GT(at.z, -2.5f); // on the walker's side of the wall (its face is at z = -2.5)
    EXPECT_LT(at.z, 0);
    EXPECT_GT(at.y, 1.5f); // on the line from the head up to where it stands at rest

    tw.object("Wall").setActive(false);
    tw.frames(2);
    EXPECT_LT(tw.object("Rig/Camera").transform().position().z, at.z); // easing back out
    tw.frames(300);
    EXPECT_EQ(tw.object("Rig/Camera").transform().localPosition(), (Vec3{0, 2.6f, -6}));
}

TEST(FollowCamera, TheCarCameraStandsBeforeAWallBehindTheCar) {
    TestWorld tw{{{"Scene", scene(true, false)}}};
    tw.start("Scene");
    tw.frames(2);
    Vec3 at = tw.object("CarCam").transform().position();
    EXPECT_GT(at.z, -2.5f);
    EXPECT_LT(at.z, 0);
}

TEST(FollowCamera, ABodyBringsTheWalkingCameraInButNotTheCarCamera) {
    TestWorld tw{{{"Scene", scene(false, true)}}};
    tw.start("Scene");
    tw.frames(2);
    EXPECT_GT(tw.object("Rig/Camera").transform().position().z, -2.5f);
    EXPECT_NEAR(tw.object("CarCam").transform().position().z, -8, 1e-4f);
}

} // namespace
} // namespace lifesim::test
