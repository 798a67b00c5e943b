// The script conditions on mission objects: an Animator's boolean parameter and whether a
// component is enabled, passing and failing with what was found.
#include "host/frame_driver.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "platform/animator.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <sstream>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// PoleBar declares the parameter PolUp, which starts out false, and DoorLeaf has an Animator that
// starts disabled. Plain has no components, for the messages about a missing Animator.
constexpr const char* kScene = R"({"objects": [
  {"name": "PoleBar", "components": [{"type": "Animator", "parameters": ["PolUp"]}]},
  {"name": "DoorLeaf", "components": [{"type": "Animator", "enabled": false}]},
  {"name": "Plain"}
]})";

// Keeps one started world and a script session on it. The members are built in declaration order,
// so tw must stay before driver and driver before session.
struct ConditionRun {
    ConditionRun() : driver(tw.start("Start"), 60, {}), session(driver) {}
    ScriptResult run(const std::string& text) {
        ScriptParse parse = parseScript(text, "test.script");
        // front() needs a list that is not empty, so it is called only when parsing failed.
        EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : parse.errors.front());
        return runScript(parse.script, session, errors);
    }

    TestWorld tw{{"Start", kScene}};
    FrameDriver driver;
    ScriptSession session;
    std::ostringstream errors;
};

// Checks both conditions against the scene's starting values, then changes those values from C++
// and checks again in the same world, so the conditions must read the live state.
TEST(ScriptMissionConditions, HoldWhenTheParameterOrTheEnabledFlagHasTheValue) {
    ConditionRun r;
    EXPECT_EQ(r.run("expect anim PoleBar PolUp false\nexpect enabled DoorLeaf Animator false"),
              ScriptResult::Passed)
        << r.errors.str();
    r.tw.component<Animator>("PoleBar").setBool("PolUp", true);
    r.tw.component<Animator>("DoorLeaf").setEnabled(true);
    EXPECT_EQ(r.run("expect anim PoleBar PolUp true\nexpect enabled DoorLeaf Animator true"),
              ScriptResult::Passed)
        << r.errors.str();
}

TEST(ScriptMissionConditions, SayWhatWasFoundInstead) {
    struct Case {
        const char* line;
        const char* found;
    };
    // A missing thing does not count as false: the lines about Open, Plain and Gone expect false
    // and still fail. Each message tells apart a wrong value, an unknown parameter, a missing
    // component and a missing object.
    const Case cases[] = {
        {"expect anim PoleBar PolUp true", "found:    PoleBar Animator \"PolUp\" false"},
        {"expect anim PoleBar Open false",
         "found:    PoleBar's Animator has no parameter \"Open\""},
        {"expect anim Plain PolUp false", "found:    Plain has no Animator"},
        {"expect anim Gone PolUp false", "found:    there is no object named Gone"},
        {"expect enabled DoorLeaf Animator true", "found:    DoorLeaf Animator disabled"},
        {"expect enabled Plain Animator false", "found:    Plain has no Animator"},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and error stream, so a message found here belongs to this
        // line.
        ConditionRun r;
        EXPECT_EQ(r.run(c.line), ScriptResult::Failed) << c.line;
        EXPECT_THAT(r.errors.str(), HasSubstr(c.found)) << c.line;
    }
}

} // namespace
} // namespace lifesim::test
