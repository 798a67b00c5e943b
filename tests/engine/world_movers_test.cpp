// The movers of the physics world: the walking character and the car, driven by input actions.
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

// Ground with its top at y = 0; a wall across +Z at z = 5 (its near face at z = 4.5); the walker
// at the origin facing +Z; a camera looking along +X (turned 90 degrees).
constexpr const char* kWalk = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Wall", "position": [0, 1.5, 5],
   "components": [{"type": "BoxCollider", "size": [20, 3, 1]}]},
  {"name": "Walker", "tag": "HPlayer", "components": [{"type": "CharacterController", "walkSpeed": 2}]},
  {"name": "View", "active": false, "position": [0, 2, 0], "rotation": [0, 90, 0],
   "components": [{"type": "Camera"}]}
]})";

struct WalkTest : ::testing::Test {
    TestWorld tw{{{"Scene", kWalk}}};
    void SetUp() override { tw.start("Scene"); }
    Vec3 walker() { return tw.object("Walker").transform().position(); }
};

TEST_F(WalkTest, WalksIntoAWallAndStopsThere) {
    tw.world().inputActions().moveY = 1;
    tw.frames(60);
    EXPECT_NEAR(walker().z, 2, 0.1f); // 2 units a second
    EXPECT_NEAR(walker().y, 0, 0.05f);
    EXPECT_TRUE(tw.component<CharacterController>("Walker").isGrounded());
    tw.frames(180);
    EXPECT_NEAR(walker().z, 4.5f - 0.3f, 0.05f); // its capsule against the wall's face
    EXPECT_NEAR(walker().x, 0, 0.05f);
    EXPECT_NEAR(walker().y, 0, 0.05f);
}

TEST_F(WalkTest, WalksRelativeToTheViewAndFacesWhereItGoes) {
    tw.object("View").setActive(true);
    tw.world().inputActions().moveY = 1; // forward for the view: +X
    tw.frames(30);
    EXPECT_NEAR(walker().x, 1, 0.05f);
    EXPECT_NEAR(walker().z, 0, 0.05f);
    EXPECT_NEAR(tw.object("Walker").transform().eulerAngles().y, 90, 1);
}

TEST_F(WalkTest, PlacedByCodeItStandsThere) {
    tw.frames(5);
    tw.object("Walker").transform().setPosition({-3, 0, -3});
    tw.frames(5);
    EXPECT_NEAR(walker().x, -3, 0.01f);
    EXPECT_NEAR(walker().z, -3, 0.01f);
}

// A car on flat ground: its body, four wheels, facing +Z.
constexpr const char* kDrive = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Car", "tag": "player", "position": [0, 0.2, 0], "components": [
    {"type": "Rigidbody", "mass": 800},
    {"type": "BoxCollider", "center": [0, 0.6, 0], "size": [1.8, 0.8, 4]},
    {"type": "CarController", "speed": 15, "motorForce": 3000,
     "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"]}],
   "children": [
    {"name": "FL", "position": [-0.8, 0.35, 1.3]}, {"name": "FR", "position": [0.8, 0.35, 1.3]},
    {"name": "RL", "position": [-0.8, 0.35, -1.3]}, {"name": "RR", "position": [0.8, 0.35, -1.3]}]}
]})";

struct DriveTest : ::testing::Test {
    TestWorld tw{{{"Scene", kDrive}}};
    void SetUp() override { tw.start("Scene"); }
    CarController& car() { return tw.component<CarController>("Car"); }
    Vec3 at() { return tw.object("Car").transform().position(); }
};

TEST_F(DriveTest, ParkedItStaysAndIgnoresInput) {
    tw.world().inputActions().throttle = 1;
    tw.frames(120);
    EXPECT_NEAR(at().z, 0, 0.05f);
    EXPECT_NEAR(at().x, 0, 0.05f);
}

TEST_F(DriveTest, ThrottleDrivesItUpToItsSpeedAndFreezingStopsIt) {
    tw.frames(60); // settles on its wheels
    car().setCanControl(true);
    tw.world().inputActions().throttle = 1;
    tw.frames(600);
    EXPECT_GT(at().z, 50);
    EXPECT_NEAR(at().x, 0, 1);
    EXPECT_NEAR(car().currentSpeed(), 15, 1); // held at its speed value
    auto& body = tw.component<Rigidbody>("Car");
    body.setConstraints(RigidbodyConstraints::FreezeAll);
    Vec3 held = at();
    tw.frames(30);
    EXPECT_EQ(at(), held);
    EXPECT_EQ(car().currentSpeed(), 0);
}

TEST_F(DriveTest, SteeringRightTurnsItRight) {
    tw.frames(60);
    car().setCanControl(true);
    tw.world().inputActions().throttle = 1;
    tw.world().inputActions().steer = 1;
    tw.frames(120);
    EXPECT_GT(at().x, 1);
    tw.world().inputActions() = {};
    tw.world().inputActions().brake = true;
    tw.frames(240);
    EXPECT_NEAR(car().currentSpeed(), 0, 0.1f);
}

} // namespace
} // namespace lifesim::test
