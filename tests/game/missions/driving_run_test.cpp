// A drive on the real physics: the character walks into the car's trigger, gets in, and the car
// drives through the barrier pole and the stop volume to a destination; the character gets out
// and walks away. All by input actions and the physics world's trigger events. Two runs give the
// same trace, frame for frame.
#include "game/gameplay/gameplay_world.h"
#include "platform/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/vehicle/car_controller.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

// The drive's town (tests/data/drive/scenes/GamePlay.json): ground with its top at y = 0. The
// walker stands at (-3, 0, 0); the car at (3, 0, 0) facing +Z, its trigger 6 wide, so the walker
// is inside it after a metre and a half. Along +Z: the pole's volume at z = 25, the stop volume at
// z = 50, the destination at z = 80.

constexpr double kFrame = 1.0 / 60;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run: every log line and every change of the watched states, with its frame.
struct Drive {
    GameplayWorld town{
        readFile(LIFESIM_TEST_DATA_DIR "/drive/scenes/GamePlay.json"), {}, kFrame, 0, true};
    std::vector<std::string> trace;
    size_t logged = 0;
    bool poleUp = false, frozen = false, getIn = false;

    Animator& pole() { return town.component<Animator>("Pole/Bar"); }
    Rigidbody& body() { return town.component<Rigidbody>("Car0"); }
    Vec3 car() { return town.object("Car0").transform().position(); }

    void note(const std::string& what) {
        trace.push_back(std::to_string(town.world().frameCount()) + " " + what);
    }
    void frame() {
        town.frames(1);
        const auto& lines = town.world().logLines();
        for (; logged < lines.size(); ++logged) note("log " + lines[logged]);
        auto watch = [&](bool now, bool& was, const char* name) {
            if (now != was) note(std::string(name) + (now ? " on" : " off"));
            was = now;
        };
        watch(pole().getBool("PolUp"), poleUp, "pole up");
        watch(body().constraints() == RigidbodyConstraints::FreezeAll, frozen, "car frozen");
        watch(town.active("Canvas/GetIn"), getIn, "get-in button");
    }
    // Runs frames until `done` holds, at most `seconds`; false if it never did.
    template <class Done> bool until(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    InputActions& input() { return town.world().inputActions(); }

    void play() {
        until([] { return false; }, 1); // the car settles on its wheels
        input().moveX = 1;              // walk right, towards the car
        ASSERT_TRUE(until([&] { return town.active("Canvas/GetIn"); }, 3));
        input() = {};
        ASSERT_TRUE(town.component<Button>("Canvas/GetIn").press());
        note("pressed get-in");
        input().throttle = 1;
        ASSERT_TRUE(until([&] { return frozen; }, 20)) << "the stop volume never held the car";
        ASSERT_TRUE(until([&] { return town.active("Arrived"); }, 20)) << "never arrived";
        input() = {};
        until([&] { return !town.active("Destination"); }, 2);
        note("car at " + position(car()));

        // Out of the car, and walking again: away from the car, to the left.
        ASSERT_TRUE(town.component<Button>("Canvas/Car/Leave").press());
        note("pressed leave, the character at " + position(boy()));
        input().moveX = -1;
        until([] { return false; }, 1);
        input() = {};
        note("walked to " + position(boy()));
    }
    Vec3 boy() { return town.object("Player/Boy").transform().position(); }
    static std::string position(Vec3 p) {
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    }
};

TEST(DrivingRun, WalksToTheCarAndDrivesThroughThePoleAndTheStopToTheDestination) {
    Drive run;
    run.play();
    if (HasFatalFailure()) return;

    auto at = [&](const std::string& what, int from = 0) {
        for (size_t i = static_cast<size_t>(from); i < run.trace.size(); ++i)
            if (run.trace[i].find(what) != std::string::npos) return static_cast<int>(i);
        ADD_FAILURE() << "no " << what << " in the trace";
        return -1;
    };
    auto frameOf = [&](int index) { return std::stoi(run.trace[index]); };
    // In order: the get-in button, getting in, the pole up and down again, the hold, the arrival.
    int button = at("get-in button on"), in = at("log CarsControls"), up = at("pole up on"),
        down = at("pole up off"), hold = at("car frozen on"), free = at("car frozen off"),
        arrival = at("log CarTriger");
    EXPECT_LT(button, in);
    EXPECT_LT(in, up);
    EXPECT_LT(up, down);
    EXPECT_LT(down, hold);
    EXPECT_LT(hold, free);
    EXPECT_LT(free, arrival);
    EXPECT_EQ(frameOf(free) - frameOf(hold), 60); // the stop volume holds it one second
    EXPECT_LT(frameOf(at("car frozen on", hold + 1)), frameOf(at("pressed leave")));
    EXPECT_FALSE(run.town.active("Stop"));
    EXPECT_FALSE(run.town.active("Destination"));
    EXPECT_TRUE(run.town.active("Arrived"));
    // Released by the destination at its own top speed again.
    EXPECT_EQ(run.town.component<CarController>("Car0").speed, 12);
    EXPECT_NEAR(run.car().z, 80, 6);
    // Stood at the exit point (0.5 across from the car), the character walked 2 units in 1 s.
    EXPECT_TRUE(run.town.active("Player"));
    EXPECT_NEAR(run.boy().x, 0.5f - 2, 0.1f);
    EXPECT_FALSE(run.town.active("Canvas/GetIn"));
}

// The gameplay scene's statics (the manager, the fade) name one world at a time: the runs follow
// each other.
std::vector<std::string> traceOfARun() {
    Drive run;
    run.play();
    return run.trace;
}

TEST(DrivingRun, TwoRunsGiveTheSameTrace) {
    std::vector<std::string> first = traceOfARun();
    std::vector<std::string> second = traceOfARun();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), 8u);
}

} // namespace
} // namespace lifesim::test
