// Pressing a button by the label it shows, and the condition on the view drawn.
#include "host/host_probe.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <sstream>

namespace lifesim::test {
namespace {

using ::testing::HasSubstr;

// The buttons cover the ways a label can match. Play has its text on a child, one Buy sits under
// the inactive Shop and the other is free, Same is shown by two usable buttons, and Locked is not
// interactable. Play and the free Buy call different HostProbe operations on Box, so the tests can
// tell which was pressed. The two cameras differ in depth.
constexpr const char* kScene = R"({"objects": [
  {"name": "Box", "components": [{"type": "HostProbe"}]},
  {"name": "Canvas", "children": [
    {"name": "Play", "components": [{"type": "Button", "onClick": [
       {"target": "Box", "component": "HostProbe", "operation": "Click"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]},
    {"name": "Shop", "active": false, "children": [
      {"name": "Buy", "components": [{"type": "Text", "text": "Buy"}, {"type": "Button"}]}]},
    {"name": "Buy", "components": [{"type": "Text", "text": "Buy"}, {"type": "Button",
       "onClick": [{"target": "Box", "component": "HostProbe", "operation": "Add", "argument": 10}]}]},
    {"name": "Left", "components": [{"type": "Text", "text": "Same"}, {"type": "Button"}]},
    {"name": "Right", "components": [{"type": "Text", "text": "Same"}, {"type": "Button"}]},
    {"name": "Locked", "components": [{"type": "Text", "text": "Locked"},
       {"type": "Button", "interactable": false}]}
  ]},
  {"name": "Cams", "children": [
    {"name": "Low", "components": [{"type": "Camera"}]},
    {"name": "High", "components": [{"type": "Camera", "depth": 3}]}]}
]})";

// Runs script texts one after another against a single started world, so a later run sees what
// earlier ones and the test itself changed. The members are built in the order they are declared:
// the driver needs the started world and the session needs the driver, so keep tw_, driver_ and
// session_ in that order.
class LabelRun {
public:
    // HostProbe is made known before start, because the scene being loaded names that component
    // type.
    LabelRun() : driver_(tw_.with<HostProbe>().start("Start"), 60, {}), session_(driver_) {}
    ScriptResult run(const std::string& text) {
        ScriptParse parse = parseScript(text, "test.script");
        EXPECT_TRUE(parse.ok()) << parse.errors.front();
        return runScript(parse.script, session_, errors_);
    }
    HostProbe& probe() { return tw_.component<HostProbe>("Box"); }
    GameObject& object(const std::string& path) { return tw_.object(path); }
    // Holds the messages of all runs so far, as nothing clears the stream between them.
    std::string errors() const { return errors_.str(); }

private:
    TestWorld tw_{{"Start", kScene}};
    FrameDriver driver_;
    ScriptSession session_;
    std::ostringstream errors_;
};

TEST(ScriptLabels, PressLabelPressesTheOneButtonShowingItThatCanBePressed) {
    LabelRun s;
    // The label may sit on a child; of two "Buy" buttons only one can be pressed now.
    EXPECT_EQ(s.run("press label \"Play\"\npress label Buy"), ScriptResult::Passed) << s.errors();
    // One click comes from Play, and the total of 10 is the argument that the free Buy passes to
    // Add.
    EXPECT_EQ(s.probe().clicks, 1);
    EXPECT_EQ(s.probe().total, 10);

    struct Case {
        const char* label;
        const char* why;
    };
    // The list for Quit shows what counts as pressable: Buy appears once because the one under
    // Shop is inactive, Same appears twice, and Locked is left out.
    const Case cases[] = {
        {"Same", "cannot press the button labelled \"Same\": 2 buttons show it (Canvas/Left, "
                 "Canvas/Right); press one by its path"},
        {"Locked", "cannot press the button labelled \"Locked\": Canvas/Locked: its Button is not "
                   "interactable"},
        {"Quit", "cannot press the button labelled \"Quit\": no button shows it (buttons that "
                 "can be pressed now: \"Play\", \"Buy\", \"Same\", \"Same\")"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps its messages apart from those of the others.
        LabelRun failing;
        EXPECT_EQ(failing.run(std::string("press label \"") + c.label + "\""),
                  ScriptResult::Failed);
        EXPECT_THAT(failing.errors(), HasSubstr(c.why));
    }
}

// With both cameras active the one with depth 3 is drawn, and Low takes over when High is switched
// off. Switching off the parent Cams then leaves no view, although Low itself was never
// deactivated.
TEST(ScriptLabels, ExpectCameraNamesTheViewDrawn) {
    LabelRun s;
    EXPECT_EQ(s.run("expect camera Cams/High"), ScriptResult::Passed) << s.errors();
    s.object("Cams/High").setActive(false);
    EXPECT_EQ(s.run("expect camera Cams/Low"), ScriptResult::Passed) << s.errors();
    s.object("Cams").setActive(false);
    EXPECT_EQ(s.run("expect camera none"), ScriptResult::Passed) << s.errors();
    EXPECT_EQ(s.run("expect camera Cams/Low"), ScriptResult::Failed);
    EXPECT_THAT(s.errors(), HasSubstr("expected: the view drawn from Cams/Low\n"
                                      "  found:    no camera is active"));
}

} // namespace
} // namespace lifesim::test
