// The family car on the game's own data, driven with the values the window's keys give (throttle,
// steering and brake at full or nothing): out of the carport, through the gate and over the road
// edges it keeps its wheels on the ground, its speed within its top speed and itself inside the
// town; let go it rolls to a stop, braked it stops short; its steering answers at once and comes
// back without swinging on.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/gameplay/game_manager.h"
#include "game/progress/progress_keys.h"
#include "host/game_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lifesim::test {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr int kFps = 60;
constexpr float kTownEdge = 170; // the town's ground reaches this far from the middle

struct Pose {
    const char* where;
    float x, z, yaw; // yaw 180 faces south, towards the gate and the road
};

class CarFeelTest : public ::testing::Test {
protected:
    std::optional<SceneCatalog> catalog;
    TypeRegistry types;
    MemoryKeyValueStore store;
    std::vector<std::string> errors;
    std::unique_ptr<World> world;

    void SetUp() override {
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        ASSERT_TRUE(opened) << opened.error();
        catalog = std::move(*opened);
        registerEngineComponents(types);
        registerGameComponents(types);
    }
    void TearDown() override { end(); }
    void end() {
        if (world) world->shutdown();
        world.reset();
        DontDestroyOnLoad::created = false;
    }

    // The level with the player in car 0, where the level left it.
    void drive(int level) {
        end();
        store.setInt(progress_keys::Level, level);
        world = std::make_unique<World>(*catalog, types, store);
        ASSERT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
        world->addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
        });
        Status loaded = world->loadSceneNow("GamePlay");
        ASSERT_TRUE(loaded) << loaded.error();
        run(0.1);
        ASSERT_TRUE(GameManager::_instance);
        GameManager::_instance->CarNumInt = 0;
        GameManager::_instance->ActionFunction(); // in, as the hand-over does
        world->findObject("Characters")->setActive(false);
        ASSERT_TRUE(car().getComponent<CarController>()->canControl);
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * kFps + 0.5); ++i) world->step();
    }
    GameObject& car() { return *world->findObject("Cars/Car0"); }
    CarController& controller() { return *car().getComponent<CarController>(); }
    InputActions& keys() { return world->inputActions(); }
    Vec3 at() { return car().transform().position(); }
    float speed() { return car().getComponent<Rigidbody>()->velocity().length(); }
    float heading() {
        Vec3 f = car().transform().forward();
        return std::atan2(f.x, f.z) * kDegrees;
    }
    bool gameOver() { return world->findObject("Canvas/GameOverPanel")->activeInHierarchy(); }

    // Standing still at the pose, nothing pressed.
    void place(const Pose& p) {
        keys() = {};
        car().transform().setPosition({p.x, 0, p.z});
        car().transform().setRotation(Quat::euler({0, p.yaw, 0}));
        car().getComponent<Rigidbody>()->setVelocity({});
        run(0.5);
    }
    // The height of the level under a point (its static scenery: the ground, a floor).
    float groundUnder(Vec3 p) {
        RayHit hit;
        if (!world->physics().raycast(p + Vec3{0, 2, 0}, p - Vec3{0, 50, 0}, hit,
                                      RayTargets::Scenery))
            return -1000;
        return hit.point.y;
    }
};

// Where a new player pulls away: the carport, its exit, the driveway, the gate's posts and both
// edges of the main road, facing out, askew and along the kerb.
std::vector<Pose> kerbPoses() {
    std::vector<Pose> poses = {{"the car's start", 23, 22, 180}};
    for (float yaw : {180.f, 160.f, 200.f}) {
        poses.push_back({"carport exit", 23, 18.5f, yaw});
        poses.push_back({"carport exit, by the post", 21, 18.5f, yaw});
        poses.push_back({"driveway", 26, 14.5f, yaw});
        poses.push_back({"driveway, west side", 22.2f, 14.5f, yaw});
        poses.push_back({"driveway, east side", 29.8f, 14.5f, yaw});
        poses.push_back({"at the gate, by the west post", 22.3f, 12.6f, yaw});
        poses.push_back({"at the gate, by the east post", 29.7f, 12.6f, yaw});
    }
    for (float x : {15.f, 26.f, 37.f}) {
        poses.push_back({"north edge of the road, facing across", x, 4, 180});
        poses.push_back({"north edge of the road, facing east", x, 4, 90});
        poses.push_back({"south edge of the road, facing off it", x, -4, 180});
        poses.push_back({"south edge of the road, facing west", x, -4, 270});
    }
    return poses;
}

TEST_F(CarFeelTest, PullingAwayAnywhereByTheCarportGateAndRoadKeepsItOnTheGroundAndInTown) {
    const std::vector<Pose> poses = kerbPoses();
    ASSERT_GE(poses.size(), 30u);
    for (int level : {3, 5, 10}) {
        drive(level);
        const float top = controller().speed;
        bool first = true;
        for (const Pose& pose : poses) {
            for (float steer : {0.f, -1.f, 1.f}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + pose.where + " (" +
                             std::to_string(pose.x) + ", " + std::to_string(pose.z) + ") facing " +
                             std::to_string(pose.yaw) + ", steering " + std::to_string(steer));
                if (!first) place(pose); // the first drive starts where the level left the car
                first = false;
                keys().throttle = 1;
                keys().steer = steer;
                float fastest = 0, highest = -1;
                for (int i = 0; i < 3 * kFps; ++i) {
                    world->step();
                    fastest = std::max(fastest, speed());
                    highest = std::max(highest, at().y - groundUnder(at()));
                }
                EXPECT_LE(fastest, top + 0.05f);
                EXPECT_LE(highest, 1.0f);
                EXPECT_LT(std::max(std::fabs(at().x), std::fabs(at().z)), kTownEdge);
                EXPECT_FALSE(gameOver());
            }
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Down the main road from the carport's corner of town, eastbound lane, at the car's top speed.
constexpr Pose kOnTheRoad{"the main road", -40, -2.5f, 90};

TEST_F(CarFeelTest, LetGoItRollsToAStopWithinSecondsAndBrakedItStopsShort) {
    drive(3);
    struct Case {
        const char* what;
        bool brake;
        float mostSeconds, mostMetres;
    };
    for (Case c : {Case{"throttle let go", false, 5, 40}, Case{"brake held", true, 2, 15}}) {
        SCOPED_TRACE(c.what);
        place(kOnTheRoad);
        keys().throttle = 1;
        run(6);
        ASSERT_GT(controller().currentSpeed(), controller().speed - 0.5f); // at its top speed
        RecordProperty("top_speed_metres_a_second", std::to_string(controller().currentSpeed()));
        keys() = {};
        keys().brake = c.brake;
        Vec3 from = at();
        int frames = 0;
        float last = controller().currentSpeed();
        while (controller().currentSpeed() > 0.05f && frames < 20 * kFps) {
            world->step();
            ++frames;
            EXPECT_LE(controller().currentSpeed(), last + 1e-3f)
                << "it sped up at frame " << frames;
            last = controller().currentSpeed();
        }
        EXPECT_LE(frames, int(c.mostSeconds * kFps));
        EXPECT_LE(Vec3::distance(at(), from), c.mostMetres);
        // The figures, for the record (--gtest_output=xml shows them).
        const std::string name = c.brake ? "braked" : "let_go";
        RecordProperty(name + "_seconds", std::to_string(float(frames) / kFps));
        RecordProperty(name + "_metres", std::to_string(Vec3::distance(at(), from)));
        // Stopped, it stays: no creeping on.
        Vec3 stopped = at();
        run(2);
        EXPECT_LT(Vec3::distance(at(), stopped), 0.05f);
    }
}

// A key pressed for half a second at speed: the car starts turning at once, turns steadily while
// the key is held and stops turning as soon as it is let go; its tyres never slide.
TEST_F(CarFeelTest, SteeringAnswersAtOnceAndStopsWhenLetGoWithoutSwingingOn) {
    drive(3);
    struct Case {
        float speed, steer;
    };
    for (Case c : {Case{5, 1}, Case{5, -1}, Case{9, 1}, Case{9, -1}, Case{14, 1}, Case{14, -1}}) {
        SCOPED_TRACE("at " + std::to_string(c.speed) + " m/s steering " + std::to_string(c.steer));
        controller().speed = c.speed;
        // In the lane that leaves the most road on the side it turns to.
        place({"the main road", kOnTheRoad.x, c.steer > 0 ? 2.5f : -2.5f, kOnTheRoad.yaw});
        keys().throttle = 1;
        run(5);
        ASSERT_NEAR(controller().currentSpeed(), c.speed, 0.5f);
        // Frame by frame: how fast it turns (degrees a second, right positive), and how far the
        // rear axle moves off the way the car faces (a sliding tail).
        std::vector<float> rate;
        float heading0 = heading(), last = heading0, widestSlip = 0;
        Vec3 rear = car().transform().transformPoint({0, 0, -1.35f});
        auto frame = [&] {
            world->step();
            float now = heading();
            rate.push_back(std::remainder(now - last, 360.0f) * kFps * c.steer);
            last = now;
            Vec3 rearNow = car().transform().transformPoint({0, 0, -1.35f});
            Vec3 moved = rearNow - rear, f = car().transform().forward();
            rear = rearNow;
            float along = Vec3::dot(moved, f), across = (moved - f * along).length();
            widestSlip = std::max(widestSlip, std::atan2(across, std::fabs(along)) * kDegrees);
        };
        keys().steer = c.steer;
        for (int i = 0; i < kFps / 2; ++i) frame();
        float turned = std::remainder(heading() - heading0, 360.0f) * c.steer;
        keys().steer = 0;
        for (int i = 0; i < kFps; ++i) frame();
        float after = std::remainder(heading() - heading0, 360.0f) * c.steer - turned;

        const float held = rate[kFps / 2 - 1];
        const std::string name = "at_" + std::to_string(int(c.speed)) + "_mps_" +
                                 (c.steer > 0 ? "right" : "left") + "_degrees_a_second_";
        RecordProperty(name + "after_0.1s", std::to_string(rate[kFps / 10 - 1]));
        RecordProperty(name + "after_0.2s", std::to_string(rate[kFps / 5 - 1]));
        RecordProperty(name + "held", std::to_string(held));
        RecordProperty(name + "0.25s_after_letting_go",
                       std::to_string(rate[kFps / 2 + kFps / 4 - 1]));
        EXPECT_GT(held, 15.0f) << "barely turns";
        EXPECT_GT(rate[kFps / 5 - 1], 0.6f * held) << "slow to answer";
        EXPECT_LT(turned, 45.0f) << "swings round";
        EXPECT_LT(rate[kFps / 2 + kFps / 4 - 1], 0.15f * held) << "still turning when let go";
        EXPECT_LT(after, 0.3f * turned) << "swings on after the key";
        EXPECT_LT(std::fabs(rate.back()), 0.5f) << "never settles";
        EXPECT_LT(widestSlip, 3.0f) << "its tail slides";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Driven into a house askew, as a new player does: at a corner or along its front, the car scrapes
// along the wall and drives on rather than sticking to it where it met it.
TEST_F(CarFeelTest, IntoAWallAskewItScrapesAlongAndDrivesOn) {
    drive(3);
    struct Case {
        const char* what;
        Pose pose;
        float steer;
    };
    // House0's front wall faces north at z -13.5 and runs from x 6 to 14.
    for (Case c : {Case{"along the front at 30 degrees", {"house front", 4, -9.5f, 120}, 0},
                   Case{"into the corner, steering away", {"house corner", 0, -9.5f, 120}, -1}}) {
        SCOPED_TRACE(c.what);
        place(c.pose);
        keys().throttle = 1;
        run(2);
        keys().steer = c.steer;
        Vec3 met = at();
        run(3);
        EXPECT_GT(Vec3::distance(at(), met), 2.0f) << "stuck where it met the wall";
        EXPECT_GT(speed(), 1.0f);
        EXPECT_FALSE(gameOver());
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Into the white fence round a plot for sale, straight and askew: the car stays on its wheels by
// the fence, never hung on its rail, and backs away from it.
TEST_F(CarFeelTest, IntoAPlotsFenceItStaysOnItsWheelsAndBacksAway) {
    drive(3);
    // Plot A's fence: its east side at x -18, from z -22 to -10.
    for (Pose pose : {Pose{"straight at the fence", -10, -16, 270},
                      Pose{"askew at the fence", -10, -13, 240}}) {
        SCOPED_TRACE(pose.where);
        place(pose);
        keys().throttle = 1;
        float highest = -1;
        for (int i = 0; i < 3 * kFps; ++i) {
            world->step();
            highest = std::max(highest, at().y - groundUnder(at()));
        }
        EXPECT_LE(highest, 0.6f) << "up on the fence";
        keys() = {};
        run(0.5);
        Vec3 stopped = at();
        keys().throttle = -1;
        run(2);
        EXPECT_GT(Vec3::distance(at(), stopped), 2.0f) << "hung on the fence";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Driven straight into a lamp post or a tree trunk at speed, the car is stopped by it (it does not
// pass through, climb it or get caught on its inside; met off centre it swings round it) and
// backs off it again under reverse.
TEST_F(CarFeelTest, DrivenIntoALampPostOrATreeItBumpsAndBacksOff) {
    drive(3);
    struct Case {
        const char* what;
        float x, z;  // the post's foot
        float yaw;   // the car comes at it from 12 m away, heading this way
        float aside; // and this far to its right of the post's line
    };
    const Case cases[] = {
        {"a lamp post south of the road, head on", 30, -6.2f, 180, 0},
        {"a lamp post south of the road, off centre", 30, -6.2f, 180, 0.7f},
        {"a lamp post north of the road, head on", 40, 6.2f, 0, 0},
        {"a lamp post north of the road, off centre", 40, 6.2f, 0, -0.8f},
        {"a pine's trunk", 16, -12, 180, 0.3f},
        {"a tree's trunk", -8, -14, 180, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 ahead = Quat::euler({0, c.yaw, 0}) * Vec3{0, 0, 1};
        Vec3 right{ahead.z, 0, -ahead.x};
        Vec3 from = Vec3{c.x, 0, c.z} - ahead * 12 + right * c.aside;
        place({c.what, from.x, from.z, c.yaw});
        keys().throttle = 1;
        run(3);
        float past = Vec3::dot(at() - Vec3{c.x, 0, c.z}, ahead);
        EXPECT_LT(past, -1) << "it went through";
        EXPECT_LT(at().y - groundUnder(at()), 0.5f) << "it climbed it";
        keys().throttle = -1;
        Vec3 stuck = at();
        run(2);
        EXPECT_GT(Vec3::distance(stuck, at()), 2) << "it did not back off";
    }
}

// Driving away from a tree with the car camera right behind in its crown's place, the camera
// stands short of the leaves instead of showing the inside of the crown.
TEST_F(CarFeelTest, TheCarCameraStaysOutOfATreesCrown) {
    drive(3);
    struct Case {
        const char* tree;
        float x, z; // its trunk's foot; the car stands 8 m north of it, facing north
    };
    for (Case c : {Case{"Town/Tree13", -8, -14}, Case{"Town/Tree12", 16, -12}}) {
        SCOPED_TRACE(c.tree);
        place({c.tree, c.x, c.z + 8, 0});
        keys().throttle = 0.3f;
        run(0.5);
        Vec3 camera = world->findObject("CarCamera")->transform().position();
        for (const auto& piece : world->findObject(c.tree)->children()) {
            const Transform& t = piece->transform();
            if (piece->name() == "Trunk") continue;
            Vec3 scale = t.lossyScale();
            Vec3 local = t.rotation().inverse() * (camera - t.position());
            local = {local.x / scale.x, local.y / scale.y, local.z / scale.z};
            bool round = piece->name().rfind("Crown", 0) == 0;
            bool inside = round ? local.length() < 0.5f
                                : std::fabs(local.y) < 0.5f && std::hypot(local.x, local.z) < 0.5f;
            EXPECT_FALSE(inside) << "the camera at " << camera.x << ", " << camera.y << ", "
                                 << camera.z << " is inside " << piece->path();
        }
    }
}

} // namespace
} // namespace lifesim::test
