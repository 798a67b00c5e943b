// The keyboard bot: the keys it chooses from what it sees, its walks and drives on the test town
// with only W A S D and Space going in through the window's keyboard, and its clicks, which press
// a button where it shows or say what lies over it.
#include "host/bot_hands.h"
#include "host/frame_driver.h"
#include "host/key_steering.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "platform/vehicle/car_controller.h"
#include "render/ui_layout.h"
#include "support/find.h"
#include "support/test_world.h"
#include "support/town_world.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// The bot's hands on a world without a window: its keyboard alone, on a 1280 x 720 screen.
struct Hands {
    explicit Hands(World& w) : world(w), input(w, {}) {
        input.useKeyboard(hands.keyboard(), false);
    }
    World& world;
    WindowInput input;
    UiLayout layout;
    BotHands hands{input, [this]() -> const UiLayout& {
                       layout = layoutUi(world, 1280, 720);
                       return layout;
                   }};
};

ScriptResult runWithHands(World& world, Hands& h, const std::string& text, std::ostream& errors) {
    FrameDriver::Hooks hooks;
    hooks.input = [&h] { h.input.updateActions(h.layout); };
    FrameDriver driver(world, 60, std::move(hooks));
    ScriptSession session(driver);
    session.setHands(&h.hands);
    ScriptParse parse = parseScript(text, "test.script");
    EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : parse.errors.front());
    return runScript(parse.script, session, errors);
}

std::string keys(const MoveKeys& k) {
    std::string s;
    if (k.forward) s += 'W';
    if (k.left) s += 'A';
    if (k.back) s += 'S';
    if (k.right) s += 'D';
    if (k.brake) s += ' ';
    return s;
}

TEST(KeySteering, WalkingTakesTheNearestOfTheEightDirectionsAndKeepsItsKeysNearBy) {
    const Vec3 north{0, 0, 1}, east{1, 0, 0};
    struct Case {
        Vec3 way, view;
        MoveKeys held;
        const char* keys;
    };
    const Case cases[] = {
        {north, north, {}, "W"},
        {{1, 0, 0.1f}, north, {}, "D"},
        {{-1, 0, -1}, north, {}, "AS"},
        {{0, 0, -1}, east, {}, "D"}, // south, seen looking east: to the right
        // 40 degrees right of the view: too far from W held, W D is nearest
        {{std::sin(0.70f), 0, std::cos(0.70f)}, north, {true}, "WD"},
        // 25 degrees right: W held stays rather than flickering to W D and back
        {{std::sin(0.44f), 0, std::cos(0.44f)}, north, {true}, "W"},
        {{0, 0, 0}, north, {true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(keys(walkingKeys(c.way, c.view, c.held)), c.keys);
    }
}

TEST(KeySteering, TapsGiveTheSteeringAskedAndLetGoForTheTurnUnderWay) {
    struct Case {
        DriveView view;
        int rightFrames, leftFrames; // of 60
        bool throttle, brake;
    };
    const Case cases[] = {
        {{40, 0, 5, 10}, 60, 0, true, false},    // far off to the right: D held down
        {{-6, 0, 5, 10}, 0, 30, true, false},    // a little off to the left: A half the time
        {{6, 20, 5, 10}, 0, 0, true, false},     // turning towards it already: no key
        {{0, 0, 14, 10}, 0, 0, false, true},     // too fast for what lies ahead: Space
        {{0, 0, 10.2f, 10}, 0, 0, false, false}, // about right: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.aimAngle);
        DrivingKeys driving;
        int right = 0, left = 0;
        MoveKeys last;
        for (int frame = 0; frame < 60; ++frame) {
            last = driving.next(c.view);
            right += last.right;
            left += last.left;
        }
        EXPECT_NEAR(right, c.rightFrames, 2);
        EXPECT_NEAR(left, c.leftFrames, 2);
        EXPECT_EQ(last.forward, c.throttle);
        EXPECT_EQ(last.brake, c.brake);
    }
}

TEST(KeyBot, WalksRoundTheWallAndDrivesIntoTheRepaintStationByTheKeysAlone) {
    TownWorld town;
    World& world = *town.world;
    Hands h(world);
    objectAt(world, "Car2").setActive(false);
    objectAt(world, "StopVolume").transform().setPosition({-20, 1, 10});
    std::ostringstream errors;
    ASSERT_EQ(runWithHands(world, h, "keywalk StopVolume within 1", errors), ScriptResult::Passed)
        << errors.str();
    Vec3 at = objectAt(world, "Player/Character").transform().position();
    EXPECT_LE(std::hypot(at.x + 20, at.z - 10), 1.0f);

    objectAt(world, "Car2").setActive(true);
    objectAt(world, "StopVolume").transform().setPosition({-24, 1, 12});
    ASSERT_EQ(runWithHands(world, h,
                           "call Car2 CarController.SetCanControl 1\n"
                           "keydrive StopVolume RepaintStation/Volume within 2\n",
                           errors),
              ScriptResult::Passed)
        << errors.str();
    Vec3 car = objectAt(world, "Car2").transform().position();
    Vec3 station = objectAt(world, "RepaintStation/Volume").transform().position();
    EXPECT_LE(std::hypot(car.x - station.x, car.z - station.z), 2.0f);
    EXPECT_LT(std::fabs(componentAt<CarController>(world, "Car2").currentSpeed()), 0.5f);
    EXPECT_EQ(h.hands.held(), MoveKeys{}); // every key let go at the end
}

// A button, and a picture that can be moved over it.
constexpr const char* kButtonScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "ObjectSwitch"}]},
  {"name": "Canvas", "children": [
    {"name": "Go", "position": [300, 0, 0], "components": [
      {"type": "UIRect", "width": 400, "height": 100}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Target", "component": "ObjectSwitch",
                                      "operation": "SetActive", "argument": 0}]}]},
    {"name": "Cover", "position": [-600, 0, 0], "components": [
      {"type": "UIRect", "width": 600, "height": 300}, {"type": "Image"}]}]}]})";

TEST(KeyBot, ClicksAButtonWhereItShowsOrSaysWhatLiesOverIt) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "clear");
        TestWorld t({{"Buttons", kButtonScene}});
        World& world = t.start("Buttons");
        if (covered) t.object("Canvas/Cover").transform().setLocalPosition({300, 0, 0});
        Hands h(world);
        std::ostringstream errors;
        ScriptResult result = runWithHands(world, h, "click Canvas/Go", errors);
        if (covered) {
            EXPECT_EQ(result, ScriptResult::Failed);
            EXPECT_THAT(errors.str(), HasSubstr("cannot click Canvas/Go: Canvas/Cover is drawn "
                                                "over it and takes the clicks"));
            EXPECT_TRUE(t.object("Target").activeSelf());
        } else {
            EXPECT_EQ(result, ScriptResult::Passed) << errors.str();
            EXPECT_FALSE(t.object("Target").activeSelf());
        }
    }
}

TEST(KeyBot, CommandsWithoutHandsSaySo) {
    TownWorld town;
    FrameDriver driver(*town.world, 60);
    ScriptSession session(driver);
    std::ostringstream errors;
    ScriptParse parse = parseScript("tap E", "test.script");
    ASSERT_TRUE(parse.ok());
    EXPECT_EQ(runScript(parse.script, session, errors), ScriptResult::Failed);
    EXPECT_THAT(errors.str(), HasSubstr("tap needs the keyboard bot's keyboard and pointer"));
}

} // namespace
} // namespace lifesim::test
