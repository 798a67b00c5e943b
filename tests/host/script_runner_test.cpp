// The script interpreter against a small in-memory game: what each command does to the game and
// how failures are reported.
#include "host/host_probe.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "support/test_world.h"

#include "platform/ui/button.h"

#include <gmock/gmock.h>

#include <sstream>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// Runs parsed scripts against a world held in memory and checks the game state, the probe's
// counters, the store and the error text. In this scene Box carries the probe that buttons and
// calls act on, Canvas has one working button and others that are off, locked, disabled or
// failing, and Mark is a target to place things at. ScriptRun joins the world, a 60 fps driver and
// a script session, and keeps them between its run calls, so frame counts and errors add up. Tests
// therefore take a new ScriptRun wherever they need a clean start.
constexpr const char* kStart = R"({"objects": [
  {"name": "Box", "components": [{"type": "HostProbe", "lines": ["A", "B", "A", "C"]}]},
  {"name": "Canvas", "children": [
    {"name": "Title", "components": [{"type": "Text", "text": "Hello \"you\""}]},
    {"name": "Play", "components": [{"type": "Button", "onClick": [
      {"target": "Box", "component": "HostProbe", "operation": "Click"}]}]},
    {"name": "Locked", "components": [{"type": "Button", "interactable": false, "onClick": [
      {"target": "Box", "component": "HostProbe", "operation": "Click"}]}]},
    {"name": "Disabled", "components": [{"type": "Button", "enabled": false, "onClick": [
      {"target": "Box", "component": "HostProbe", "operation": "Click"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Button", "onClick": [
      {"target": "Box", "component": "HostProbe", "operation": "Click"}]}]},
    {"name": "Broken", "components": [{"type": "Button", "onClick": [
      {"target": "Box", "component": "HostProbe", "operation": "Fail"}]}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Inner", "components": [{"type": "Button", "onClick": [
        {"target": "Box", "component": "HostProbe", "operation": "Click"}]}]}]}
  ]},
  {"name": "Mark", "position": [1, 2, 3], "rotation": [0, 90, 0]}
]})";

// A second scene for the tests that change scenes. It has neither Box nor Canvas, so paths from
// the first scene lead nowhere once it is loaded.
constexpr const char* kOther = R"({"objects": [{"name": "Elsewhere"}]})";

class ScriptRun {
public:
    // HostProbe is registered before the scene starts, since the scene's JSON names that type. The
    // callback lets a test stop a run part way; left empty, nothing interrupts the script.
    explicit ScriptRun(std::function<bool()> interrupted = {})
        : driver_(tw_.with<HostProbe>().start("Start"), 60, {std::move(interrupted), {}, {}}),
          session_(driver_) {}

    // Parses without a type registry, so wrong operation names get through to the runner, which is
    // what some tests need. A parse error marks the test as failed but does not stop here: the
    // commands that were read still run.
    ScriptResult run(const std::string& text) {
        ScriptParse parse = parseScript(text, "test.script");
        EXPECT_TRUE(parse.ok()) << parse.errors.front();
        return runScript(parse.script, session_, errors_);
    }
    World& world() { return tw_.world(); }
    // Only the first scene has a Box, so use this while that scene is loaded.
    HostProbe& probe() { return tw_.component<HostProbe>("Box"); }
    MemoryKeyValueStore& store() { return tw_.store(); }
    // Returns everything reported since construction, not just the last run's errors. After a
    // second failing run, the first one's text is still in it.
    std::string errors() const { return errors_.str(); }

private:
    // The order of these members matters: the driver is built from the world and the session from
    // the driver. They are destroyed in reverse, so neither outlives what it was built on.
    TestWorld tw_{{"Start", kStart}, {"Other", kOther}};
    FrameDriver driver_;
    ScriptSession session_;
    std::ostringstream errors_;
};

TEST(ScriptRunner, RunAdvancesRoundedFramesAndFramesAnExactCount) {
    ScriptRun s;
    ASSERT_EQ(s.run("run 0.85"), ScriptResult::Passed);
    EXPECT_EQ(s.world().frameCount(), 51); // round(0.85 * 60)
    s.run("run 0.1\nframes 3\nframes 0");
    // From 51, 0.1 seconds adds 6 frames, then come 3 and 0, which makes 60.
    EXPECT_EQ(s.world().frameCount(), 60);
    s.run("run 0.008"); // 0.48 frames at 60 fps
    // 0.48 rounds down to no frame at all, so a very short run can pass without advancing the
    // game.
    EXPECT_EQ(s.world().frameCount(), 60);
    s.run("run 0.0125"); // 0.75 frames
    EXPECT_EQ(s.world().frameCount(), 61);
    s.world().setTimeScale(0.5f); // run counts unscaled time
    s.run("run 1");
    // One second is still 60 frames at half speed: 61 + 60 = 121. Counted in game time it would
    // have taken 120 frames and ended at 181.
    EXPECT_EQ(s.world().frameCount(), 121);
}

TEST(ScriptRunner, PassingExpectationsOfEveryKind) {
    ScriptRun s;
    // 0.05 has no exact binary form, and its float and double values differ. The timescale check
    // below must therefore allow for float precision.
    s.world().setTimeScale(0.05f);
    // The indented lines also show that blanks before a command do not matter. Inner is itself
    // switched on but counts as inactive because its parent Panel is off.
    EXPECT_EQ(s.run(R"(set pref coins 500
        expect scene Start
        expect active Canvas/Play true
        expect active Canvas/Panel/Inner false
        expect text Canvas/Title "Hello \"you\""
        expect pref coins 500
        expect timescale 0.05)"),
              ScriptResult::Passed)
        << s.errors();
}

TEST(ScriptRunner, AFailedExpectationReportsFileLineExpectedAndFound) {
    struct Case {
        const char* line;
        const char* expected;
        const char* found;
    };
    // A missing object fails even when inactive is expected, and a pref that was never stored is
    // not taken as 0. For an inactive object the message names the one that is switched off, which
    // may be a parent. A time scale wrong by 0.00001 still fails and is printed with enough digits
    // to show it.
    const Case cases[] = {
        {"expect scene Other", "expected: scene Other", "found:    scene Start"},
        {"expect active Canvas/Panel/Inner true", "expected: Canvas/Panel/Inner active",
         "found:    Canvas/Panel/Inner inactive (Canvas/Panel is switched off)"},
        {"expect active Canvas/Play false", "expected: Canvas/Play inactive",
         "found:    Canvas/Play active"},
        {"expect active Canvas/Gone false", "expected: Canvas/Gone inactive",
         "found:    Canvas has no child named Gone"},
        {"expect text Canvas/Title \"Hello\"", "expected: Canvas/Title shows \"Hello\"",
         "found:    Canvas/Title shows \"Hello \\\"you\\\"\""},
        {"expect text Canvas/Play \"Go\"", "Canvas/Play shows \"Go\"",
         "found:    Canvas/Play has no Text"},
        {"expect pref coins 0", "expected: pref coins = 0",
         "found:    no value stored under coins"},
        {"expect timescale 0.3", "expected: time scale 0.3", "found:    time scale 1"},
        {"expect timescale 1.00001", "expected: time scale 1.00001", "found:    time scale 1"},
        {"expect quit", "expected: the game has asked to quit",
         "found:    the game is still running"},
    };
    for (const Case& c : cases) {
        ScriptRun s;
        EXPECT_EQ(s.run(std::string("frames 2\n") + c.line), ScriptResult::Failed) << c.line;
        EXPECT_THAT(s.errors(), HasSubstr("test.script:2: expectation failed at frame 2"));
        EXPECT_THAT(s.errors(), HasSubstr(c.line));
        EXPECT_THAT(s.errors(), HasSubstr(c.expected));
        EXPECT_THAT(s.errors(), HasSubstr(c.found));
    }
}

TEST(ScriptRunner, StopsAtTheFirstFailure) {
    ScriptRun s;
    EXPECT_EQ(s.run("press Canvas/Play\nexpect scene Other\npress Canvas/Play\nframes 5"),
              ScriptResult::Failed);
    // The first press counts and the second is never reached. A press acts at once, so no frame
    // has run either.
    EXPECT_EQ(s.probe().clicks, 1);
    EXPECT_EQ(s.world().frameCount(), 0);
}

TEST(ScriptRunner, ExpectLogSearchesOnlyAfterThePreviousMatch) {
    // The probe logs A, B, A, C in frames 1 to 4.
    ScriptRun s;
    EXPECT_EQ(s.run("frames 4\nexpect log \"B\"\nexpect log \"A\"\nexpect log \"C\""),
              ScriptResult::Passed)
        << s.errors();

    ScriptRun again;
    // C is the last line logged, so nothing is left to search for B.
    EXPECT_EQ(again.run("frames 4\nexpect log \"C\"\nexpect log \"B\""), ScriptResult::Failed);
    EXPECT_THAT(again.errors(), HasSubstr("test.script:3:"));
    EXPECT_THAT(again.errors(), HasSubstr("no log line since the previous match (\"C\")"));
    // Pointing at the earlier line tells a script's author that the order is wrong, not that the
    // line is missing.
    EXPECT_THAT(again.errors(), HasSubstr("did appear earlier, as log line 2"));

    ScriptRun whole; // a line matches whole, not in part
    EXPECT_EQ(whole.run("frames 1\nexpect log \"\""), ScriptResult::Failed);
    EXPECT_THAT(whole.errors(), HasSubstr("1 log line since the start:\n            \"A\""));
}

TEST(ScriptRunner, UntilStopsInTheFrameTheConditionHoldsOrFailsAtItsLimit) {
    ScriptRun s;
    EXPECT_EQ(s.run("call Box HostProbe.LoadOtherIn 5\nuntil scene Other within 1"),
              ScriptResult::Passed)
        << s.errors();
    // The scene changes in frame 5 and the wait ends there, far short of its limit of 60 frames.
    EXPECT_EQ(s.world().frameCount(), 5);
    s.run("until scene Other within 1"); // holds already: no frame runs
    EXPECT_EQ(s.world().frameCount(), 5);

    ScriptRun logs;
    // The first wait uses up the A of frame 1. The second may not match that line again, so it
    // runs on past B.
    EXPECT_EQ(logs.run("until log \"A\" within 1\nuntil log \"A\" within 1"), ScriptResult::Passed);
    EXPECT_EQ(logs.world().frameCount(), 3); // the second A, in frame 3

    ScriptRun late;
    // Nothing in the script switches this object on, so the wait uses its whole limit: 0.5 seconds
    // at 60 fps is 30 frames.
    EXPECT_EQ(late.run("until active Canvas/Off true within 0.5"), ScriptResult::Failed);
    EXPECT_EQ(late.world().frameCount(), 30);
    EXPECT_THAT(late.errors(), HasSubstr("expected: Canvas/Off active within 0.5 s (30 frames)"));
    EXPECT_THAT(late.errors(),
                HasSubstr("found:    Canvas/Off inactive (Canvas/Off is switched off) after 30"));
}

TEST(ScriptRunner, PressRunsTheButtonOrSaysWhyItCannot) {
    ScriptRun ok;
    EXPECT_EQ(ok.run("press Canvas/Play\npress Canvas/Play"), ScriptResult::Passed);
    // Both presses count although no frame ran between them: each one is complete by itself.
    EXPECT_EQ(ok.probe().clicks, 2);

    struct Case {
        const char* path;
        const char* why;
    };
    // For a path that does not exist, the message names the level where the search ended: below
    // Canvas, or at the top of the scene. For Inner it blames Panel, the parent that is off, not
    // Inner itself.
    const Case cases[] = {
        {"Canvas/Nope", "Canvas has no child named Nope"},
        {"Nope/Play", "there is no object named Nope at the top of the scene"},
        {"Canvas/Title", "it has no Button"},
        {"Canvas/Off", "it is inactive: Canvas/Off is switched off"},
        {"Canvas/Panel/Inner", "it is inactive: Canvas/Panel is switched off"},
        {"Canvas/Disabled", "its Button is disabled"},
        {"Canvas/Locked", "its Button is not interactable"},
    };
    for (const Case& c : cases) {
        ScriptRun s;
        EXPECT_EQ(s.run(std::string("press ") + c.path), ScriptResult::Failed) << c.path;
        EXPECT_THAT(s.errors(), HasSubstr("test.script:1: command failed"));
        EXPECT_THAT(s.errors(), HasSubstr(std::string("cannot press ") + c.path + ": " + c.why));
        // A refused press must not run the bound operation. Off, Inner, Disabled and Locked are
        // all bound to Click, so a press that slipped through would show here.
        EXPECT_EQ(s.probe().clicks, 0) << c.path;
    }
}

TEST(ScriptRunner, KeysGivenBeforeAFrameGoDownTogetherInThatFrameOnly) {
    ScriptRun s;
    // Keys wait for the next frame. The expectation between them and that frame runs none, so both
    // go down together in frame 2.
    ASSERT_EQ(s.run("frames 1\nkey 8\nkey Escape\nexpect scene Start\nframes 2"),
              ScriptResult::Passed);
    const auto& lines = s.world().logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "keys Alpha8 Escape in frame 2"), 1);
    // Just one line in the whole log starts with "keys", so frames 1 and 3 saw no key go down.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("keys"); }),
              1);
}

TEST(ScriptRunner, CallRunsAnOperationOrSaysWhyItCannot) {
    ScriptRun s;
    EXPECT_EQ(
        s.run("call Box HostProbe.Add 3\ncall Box HostProbe.Add -1\ncall Box HostProbe.Click"),
        ScriptResult::Passed)
        << s.errors();
    // Arguments may be negative: 3 + (-1) = 2.
    EXPECT_EQ(s.probe().total, 2);
    EXPECT_EQ(s.probe().clicks, 1);

    // Without a type registry at parse time these are found when the command runs.
    struct Case {
        const char* line;
        const char* why;
    };
    // Each part of a call can fail: the object, the component on it, the component type, the
    // operation, or a missing argument.
    const Case cases[] = {
        {"call Canvas HostProbe.Click", "on Canvas: it has no HostProbe"},
        {"call Box HostProbe.Add", "HostProbe.Add takes an integer argument"},
        {"call Box HostProbe.Fly", "HostProbe has no operation Fly (it has Click, Add,"},
        {"call Box Nothing.Click", "there is no component type Nothing"},
        {"call Gone HostProbe.Click", "there is no object named Gone"},
    };
    for (const Case& c : cases) {
        // A fresh world for every case keeps the error text of one from satisfying the check of
        // the next.
        ScriptRun f;
        EXPECT_EQ(f.run(c.line), ScriptResult::Failed) << c.line;
        EXPECT_THAT(f.errors(), HasSubstr(c.why));
    }
}

TEST(ScriptRunner, AnOperationThatThrowsFailsTheCommandInsteadOfEndingTheProcess) {
    struct Case {
        const char* line;
        const char* why;
    };
    // The exception's own text, "probe failure", ends up in the message after the command that
    // caused it.
    const Case cases[] = {
        {"press Canvas/Broken", "cannot press Canvas/Broken: a bound operation failed: probe "
                                "failure"},
        {"call Box HostProbe.Fail", "cannot call HostProbe.Fail on Box: it failed: probe failure"},
    };
    for (const Case& c : cases) {
        ScriptRun s;
        // The frame after the failing command shows that the script stops there: it must not run,
        // so the count stays at 0.
        EXPECT_EQ(s.run(std::string(c.line) + "\nframes 1"), ScriptResult::Failed) << c.line;
        EXPECT_THAT(s.errors(), HasSubstr("test.script:1: command failed"));
        EXPECT_THAT(s.errors(), HasSubstr(c.why));
        EXPECT_EQ(s.world().frameCount(), 0) << c.line;
    }
}

TEST(ScriptRunner, PlaceMovesAnObjectToAnothersWorldPositionAndRotation) {
    ScriptRun s;
    // Title is a child of Canvas while Mark is at the top level, and it is their world positions
    // that must agree.
    ASSERT_EQ(s.run("place Canvas/Title at Mark"), ScriptResult::Passed) << s.errors();
    Transform& moved = s.world().findObject("Canvas/Title")->transform();
    Transform& mark = s.world().findObject("Mark")->transform();
    EXPECT_NEAR(moved.position().x, 1, 1e-5);
    EXPECT_NEAR(moved.position().y, 2, 1e-5);
    EXPECT_NEAR(moved.position().z, 3, 1e-5);
    // Comparing directions avoids comparing rotation values, since different values can stand for
    // the same rotation. Mark is turned by 90 degrees, so a move that left the rotation behind
    // would be noticed.
    EXPECT_NEAR((moved.forward() - mark.forward()).x, 0, 1e-5);
    EXPECT_NEAR((moved.forward() - mark.forward()).z, 0, 1e-5);

    ScriptRun f;
    EXPECT_EQ(f.run("place Canvas/Title at Canvas/Gone"), ScriptResult::Failed);
    EXPECT_THAT(f.errors(), HasSubstr("Canvas has no child named Gone"));
}

TEST(ScriptRunner, SetPrefWritesAndFlushes) {
    ScriptRun s;
    ASSERT_EQ(s.run("set pref coins 500\nset pref level -3"), ScriptResult::Passed);
    // Reads the flushed values, not just the current ones, so a pref that was set but never saved
    // would fail. No frame or later command is needed for the flush.
    EXPECT_EQ(s.store().flushedValues().at("coins"), 500);
    EXPECT_EQ(s.store().flushedValues().at("level"), -3);
}

TEST(ScriptRunner, SetPrefFailsWhenTheStoreCannotBeSaved) {
    ScriptRun s;
    s.store().setFlushesFail(true);
    // A store that cannot be saved must fail the command: a script that carried on would wrongly
    // count on the value in a later run.
    EXPECT_EQ(s.run("set pref coins 500"), ScriptResult::Failed);
    EXPECT_THAT(s.errors(), HasSubstr("cannot save coins"));
}

TEST(ScriptRunner, AfterTheGameQuitsOnlyExpectationsRun) {
    ScriptRun s;
    // The one-second run is cut short by the quit in frame 3 and still passes. The lines after it
    // need no further frame, because their conditions already hold.
    EXPECT_EQ(s.run("call Box HostProbe.QuitIn 3\nrun 1\nexpect quit\nuntil quit within 1\n"
                    "expect scene Start"),
              ScriptResult::Passed)
        << s.errors();
    EXPECT_EQ(s.world().frameCount(), 3); // the frame that asked to quit ran to its end
    // This second script runs on the same world, which has already quit, so a command that needs a
    // frame is refused.
    EXPECT_EQ(s.run("frames 1"), ScriptResult::Failed);
    EXPECT_THAT(s.errors(), HasSubstr("the game has quit; nothing more can run"));
    // The condition does not hold and no frame can come to change it, so the wait fails at once,
    // without using up its limit.
    EXPECT_EQ(s.run("until scene Other within 1"), ScriptResult::Failed);
    EXPECT_THAT(s.errors(), HasSubstr("found:    the game quit after 0 frames; scene Start"));
    EXPECT_EQ(s.world().frameCount(), 3);
}

TEST(ScriptRunner, AnInterruptionStopsTheRunBetweenFrames) {
    // The callback needs the world, which exists only once ScriptRun is built. It captures this
    // pointer by reference and would read null if it were called before the assignment below.
    World* world = nullptr;
    ScriptRun s([&] { return world->frameCount() >= 10; });
    world = &s.world();
    // Five seconds would be 300 frames. The callback stops the run at 10, and the press after it
    // is never reached. The result is Interrupted, so a caller can tell it from a failed script.
    EXPECT_EQ(s.run("run 5\npress Canvas/Play"), ScriptResult::Interrupted);
    EXPECT_EQ(s.world().frameCount(), 10);
    EXPECT_EQ(s.probe().clicks, 0);
    EXPECT_THAT(s.errors(), HasSubstr("test.script:1: interrupted at frame 10"));
}

} // namespace
} // namespace lifesim::test
