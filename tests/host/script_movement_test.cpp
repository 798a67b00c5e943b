// The walk and drive commands on the test town: they move the character and the car with the
// real controllers and physics along navigation-mesh paths (round the wall, into the repaint
// station), and say where they gave up and why when they cannot get there.
#include "engine/nav/nav_world.h"
#include "host/frame_driver.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "platform/character_controller.h"
#include "platform/vehicle/car_controller.h"
#include "support/find.h"
#include "support/town_world.h"

#include <gmock/gmock.h>

#include <sstream>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

struct TownScript {
    TownWorld town;
    FrameDriver driver{*town.world, 60};
    ScriptSession session{driver};
    std::ostringstream errors;
    float fastest = 0; // the most any watched object moved in one frame

    ScriptResult run(const std::string& text, const std::string& watched = {}) {
        ScriptParse parse = parseScript(text, "test.script");
        EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : parse.errors.front());
        if (!watched.empty()) {
            Vec3 last = objectAt(*town.world, watched).transform().position();
            town.world->addPhaseHook(FramePhase::EndOfFrame, [this, watched, last](double) mutable {
                GameObject* o = town.world->findObject(watched);
                if (!o) return;
                Vec3 now = o->transform().position();
                fastest = std::max(fastest, Vec3::distance(now, last));
                last = now;
            });
        }
        return runScript(parse.script, session, errors);
    }
    Vec3 at(const std::string& path) { return objectAt(*town.world, path).transform().position(); }
};

float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(ScriptMovement, WalkGoesRoundTheWallAtWalkingPace) {
    TownScript s;
    // The character starts at the origin, east of the wall along x = -14 (z from -5 to 25).
    objectAt(*s.town.world, "Car2").setActive(false);
    objectAt(*s.town.world, "StopVolume").transform().setPosition({-20, 1, 10});
    ASSERT_EQ(s.run("walk StopVolume within 1", "Player/Character"), ScriptResult::Passed)
        << s.errors.str();
    EXPECT_LE(flat(s.at("Player/Character"), {-20, 0, 10}), 1.0f);
    float walkSpeed = componentAt<CharacterController>(*s.town.world, "Player/Character").walkSpeed;
    EXPECT_LE(s.fastest, walkSpeed / 60 * 1.05f); // walked every step of the way
    // Round the wall's southern end: the straight line is 22 units, the way round about 31.
    EXPECT_GT(double(s.town.world->frameCount()) / 60 * walkSpeed, 29);
}

TEST(ScriptMovement, DriveTakesTheCarRoundTheWallAndIntoTheRepaintStation) {
    TownScript s;
    objectAt(*s.town.world, "StopVolume").transform().setPosition({-24, 1, 12});
    ASSERT_EQ(s.run("call Car2 CarController.SetCanControl 1\n"
                    "drive StopVolume within 3\n"
                    "expect near Car2 StopVolume 4\n"
                    "drive RepaintStation/Volume within 2\n",
                    "Car2"),
              ScriptResult::Passed)
        << s.errors.str();
    EXPECT_LE(flat(s.at("Car2"), s.at("RepaintStation/Volume")), 2.0f);
    EXPECT_LT(std::fabs(componentAt<CarController>(*s.town.world, "Car2").currentSpeed()), 0.5f);
    EXPECT_LE(s.fastest, 20.0f / 60);               // under its top speed every frame: never placed
    EXPECT_LT(s.town.world->frameCount(), 60 * 60); // well within a minute of game time
}

TEST(ScriptMovement, SayWhyTheyCouldNotGetThere) {
    struct Case {
        const char* setUp; // what to change before the script runs
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"", "walk Nowhere", "cannot walk to Nowhere: there is no object named Nowhere"},
        {"far", "walk StopVolume",
         "cannot walk to StopVolume: no path on the navigation mesh from Player/Character at"},
        {"paused", "walk Destination",
         "cannot walk to Destination: stuck 48.26 units from it, Player/Character at (0.00, 0.00, "
         "0.00) (the game is paused)"},
        {"", "drive Destination",
         "cannot drive to Destination: no car is being driven (no active CarController has "
         "canControl)"},
        {"far", "call Car1 CarController.SetCanControl 1\ndrive StopVolume",
         "cannot drive to StopVolume: no path on the navigation mesh from Car1 at"},
        {"character off", "walk Destination", "cannot walk to Destination: no walking character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TownScript s;
        std::string setUp = c.setUp;
        if (setUp == "far")
            objectAt(*s.town.world, "StopVolume").transform().setPosition({300, 1, 300});
        if (setUp == "paused") s.town.world->setTimeScale(0);
        if (setUp == "character off") objectAt(*s.town.world, "Player/Character").setActive(false);
        EXPECT_EQ(s.run(c.script), ScriptResult::Failed);
        EXPECT_THAT(s.errors.str(), HasSubstr(c.says));
    }
}

} // namespace
} // namespace lifesim::test
