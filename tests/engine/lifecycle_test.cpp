// The lifecycle and frame rules that the game's timings depend on.
#include "engine/probe.h"
#include "support/test_world.h"

#include "platform/ui/button.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace lifesim::test {
namespace {

// Matching the label with its trailing space keeps p from also picking up a label such as pq. The
// label is then cut off, so "p created @0" comes back as "created @0". Updates are left out, as
// they would come with each frame and drown the rest; updatedAt looks for those.
std::vector<std::string> entriesOf(const std::string& label) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.rfind(label + " ", 0) == 0 && e.find(" update ") == std::string::npos)
            out.push_back(e.substr(label.size() + 1));
    return out;
}

// Compares the whole entry, so asking for frame 1 is not satisfied by an update in frame 10.
bool updatedAt(const std::string& label, long long frame) {
    std::string entry = label + " update @" + std::to_string(frame);
    return std::find(journal().begin(), journal().end(), entry) != journal().end();
}

// Destroys its own object as soon as it is created.
class Leaver : public Component {
    LIFESIM_COMPONENT(Leaver)
protected:
    // This is a request made from inside the object's own creation; the object is not gone when
    // the call returns.
    void onCreated() override { engine().destroy(gameObject()); }
    void onDestroyed() override { journal().push_back("leaver destroyed"); }
};

// The journal outlives a single test, so it is emptied before each one; entries left by an earlier
// test would otherwise upset the exact lists and counts compared here.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
};

TEST_F(LifecycleTest, CreatedAtLoadFirstFrameInFrameOneThenUpdates) {
    TestWorld tw({{"A", R"({"objects": [{"name": "P", "components": [
        {"type": "Probe", "label": "p"}]}]})"}});
    tw.with<Probe>().start("A");
    // Loading happens at frame 0, before any frame has run. Creation and enabling belong to it,
    // while the first-frame call waits for frame 1.
    EXPECT_EQ(entriesOf("p"), (std::vector<std::string>{"created @0", "enabled @0"}));
    tw.frames(2);
    EXPECT_EQ(entriesOf("p"), (std::vector<std::string>{"created @0", "enabled @0", "first @1"}));
    EXPECT_TRUE(updatedAt("p", 1));
    EXPECT_TRUE(updatedAt("p", 2));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    // q sits under an inactive parent; p activates the parent on its first frame, which is the
    // start phase, so q's first frame runs in that same phase.
    TestWorld tw({{"A", R"({"objects": [
        {"name": "P", "components": [{"type": "Probe", "label": "p", "toActivate": "Hidden"}]},
        {"name": "Hidden", "active": false, "children": [
            {"name": "Q", "components": [{"type": "Probe", "label": "q"}]}]}]})"}});
    tw.with<Probe>().start("A");
    EXPECT_TRUE(entriesOf("q").empty());
    tw.frames(1);
    // All three entries carry frame 1, and none carries frame 0: loading the scene did not create
    // the component under the inactive parent.
    EXPECT_EQ(entriesOf("q"), (std::vector<std::string>{"created @1", "enabled @1", "first @1"}));
    EXPECT_TRUE(updatedAt("q", 1));
}

// What a run reached: a type counts once one of its components has come to life, and stays
// counted when its scene is left.
TEST_F(LifecycleTest, TypesCreatedAreThoseThatCameToLifeAcrossScenes) {
    TestWorld tw({{"A", R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "q"}]}]})"},
                  {"B", R"({"objects": []})"}});
    World& world = tw.with<Probe>().start("A");
    // Asks the world afresh on each call, so the same check can be made before activation, after
    // it and after the scene change.
    auto reached = [&] {
        for (const TypeInfo* type : world.typesCreated())
            if (type->name == "Probe") return true;
        return false;
    };
    EXPECT_FALSE(reached()); // loaded, but never active
    tw.object("Hidden").setActive(true);
    EXPECT_TRUE(reached());
    Status loaded = world.loadSceneNow("B");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_TRUE(reached());
}

TEST_F(LifecycleTest, ActivationDuringUpdateStartsNextFrame) {
    TestWorld tw({{"A", R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "q"}]}]})"}});
    tw.with<Probe>().start("A");
    tw.frames(1);
    tw.object("Hidden").setActive(true); // between frames: as if during frame 1's update
    // Activation creates and enables the component at once, stamped with frame 1 because that is
    // still the latest frame. Only the first-frame call is put off to the next one.
    EXPECT_EQ(entriesOf("q"), (std::vector<std::string>{"created @1", "enabled @1"}));
    tw.frames(1);
    EXPECT_EQ(entriesOf("q").back(), "first @2");
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotRecreate) {
    TestWorld tw({{"A", R"({"objects": [{"name": "Root", "children": [
        {"name": "P", "components": [{"type": "Probe", "label": "p"}]}]}]})"}});
    tw.with<Probe>().start("A");
    tw.frames(1);
    tw.object("Root").setActive(false);
    EXPECT_FALSE(tw.object("Root/P").activeInHierarchy());
    // The child's own flag is untouched when its parent is switched off; only the state worked out
    // through the hierarchy changes. That is why switching the parent back on is enough to revive
    // it.
    EXPECT_TRUE(tw.object("Root/P").activeSelf());
    // Emptied here so that the list compared below holds only what happens from now on. A single
    // "enabled @2" then proves that neither creation nor the first-frame call was repeated.
    journal().clear();
    tw.frames(1);
    EXPECT_FALSE(updatedAt("p", 2));
    tw.object("Root").setActive(true);
    tw.frames(1);
    EXPECT_EQ(entriesOf("p"), (std::vector<std::string>{"enabled @2"}));
    EXPECT_TRUE(updatedAt("p", 3));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    TestWorld tw({{"A", R"({"objects": [{"name": "P", "components": [
        {"type": "Probe", "label": "p", "enabled": false}]}]})"}});
    tw.with<Probe>().start("A");
    tw.frames(2);
    // Being disabled holds back the enabled call as well as the first frame and the updates, but
    // not the creation, which goes with the active object.
    EXPECT_EQ(entriesOf("p"), (std::vector<std::string>{"created @0"}));
    tw.component<Probe>("P").setEnabled(true);
    tw.frames(1);
    // Enabling takes effect at once, after frame 2, and the first-frame call follows in frame 3,
    // the same order as for an activated object.
    EXPECT_EQ(entriesOf("p"), (std::vector<std::string>{"created @0", "enabled @2", "first @3"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    TestWorld tw({{"A", R"({"objects": [{"name": "P", "children": [
        {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})"}});
    tw.with<Probe>().start("A");
    tw.frames(1);
    tw.world().destroy(tw.object("P"));
    tw.world().destroy(tw.object("P/C")); // also going with its parent: destroyed once
    // The request was made between frames, so the object can still be found until the next frame,
    // frame 2, has ended.
    EXPECT_NE(tw.world().findObject("P/C"), nullptr);
    tw.frames(1);
    EXPECT_EQ(tw.world().findObject("P"), nullptr);
    EXPECT_EQ(entriesOf("c").back(), "destroyed @2");
    // Counts exact entries in the whole journal, since the child was asked for twice: by its own
    // request and through its parent.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "c destroyed @2"), 1);
}

TEST_F(LifecycleTest, AChildWaitingToBeDestroyedCanGoWithItsSceneFirst) {
    // The child asks to go while the scene loads, between frames; the host switches scenes
    // before any frame ends, so the child goes with its scene and the request must go with it.
    TestWorld tw({{"A", R"({"objects": [{"name": "Root", "children": [
                       {"name": "C", "components": [{"type": "Leaver"}]}]}]})"},
                  {"B", R"({"objects": []})"}});
    World& w = tw.with<Leaver>().start("A");
    Status loaded = w.loadSceneNow("B");
    ASSERT_TRUE(loaded) << loaded.error();
    // Frames run after the switch give a request left over from the old scene the chance to be
    // carried out, which would show as a second entry or a crash.
    tw.frames(2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "leaver destroyed"), 1);
}

TEST_F(LifecycleTest, SceneChangeHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
    const char* scene = R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})";
    TestWorld tw({{"A", scene}, {"B", scene}, {"C", scene}});
    World& w = tw.with<Probe>().start("A");
    tw.frames(1);
    w.loadScene("C");
    // Positions follow the order in which the scenes were given and start at 0, so 1 is B.
    w.loadScene(1); // "B" by build position; the later request wins
    // Neither request has taken effect yet; the scene changes only once the frame below has ended.
    EXPECT_EQ(w.activeSceneName(), "A");
    tw.frames(1);
    EXPECT_EQ(w.activeSceneName(), "B");
    EXPECT_EQ(w.activeSceneBuildIndex(), 1);
}

TEST_F(LifecycleTest, SurvivorsKeepLivingAcrossSceneChanges) {
    TestWorld tw({{"A", R"({"objects": [
        {"name": "Keep", "components": [{"type": "Probe", "label": "keep"}]},
        {"name": "Gone", "components": [{"type": "Probe", "label": "gone"}]}]})"},
                  {"B", R"({"objects": []})"}});
    World& w = tw.with<Probe>().start("A");
    w.dontDestroyOnLoad(tw.object("Keep"));
    w.loadScene("B");
    // The first frame still runs in A and ends with the change, hence "destroyed @1" for the
    // object left behind. The second runs in B, where the survivor must still be updated.
    tw.frames(2);
    EXPECT_EQ(entriesOf("gone").back(), "destroyed @1");
    EXPECT_NE(w.findObject("Keep"), nullptr);
    EXPECT_TRUE(updatedAt("keep", 2));
    EXPECT_EQ(w.findObjectOfType<Probe>(), &tw.component<Probe>("Keep"));
}

TEST_F(LifecycleTest, ABrokenSceneLeavesTheCurrentSceneRunning) {
    TestWorld tw({{"A", R"({"objects": [{"name": "P", "components": [
                       {"type": "Probe", "label": "p"}]}]})"},
                  {"Broken", R"({"objects": [{"name": "X", "components": [
                       {"type": "Probe", "lable": "typo"}]}]})"}});
    World& w = tw.with<Probe>().start("A");
    w.loadScene("Broken");
    // The first frame ends with the attempt to load, which fails on the misspelled key. The second
    // shows that the old scene is still being updated afterwards.
    tw.frames(2);
    EXPECT_EQ(w.activeSceneName(), "A");
    EXPECT_TRUE(updatedAt("p", 2));
    EXPECT_TRUE(entriesOf("typo").empty()); // nothing of the broken scene ever ran
}

TEST_F(LifecycleTest, ButtonsRunTheirBoundOperationsOnlyWhenPressable) {
    TestWorld tw({{"A", R"({"objects": [
        {"name": "T", "components": [{"type": "Probe", "label": "t"}]},
        {"name": "B", "components": [{"type": "Button", "onClick": [
            {"target": "T", "component": "Probe", "operation": "Ping"},
            {"target": "T", "component": "Probe", "operation": "Count", "argument": 3}]}]}]})"}});
    tw.with<Probe>().start("A");
    auto& button = tw.component<Button>("B");
    EXPECT_TRUE(button.press());
    // The bound operations run in the order they are listed, during the press itself: the count is
    // the last entry and the ping the one before it. No frame has run, so both carry 0.
    EXPECT_EQ(entriesOf("t").back(), "count 3 @0");
    EXPECT_EQ(entriesOf("t")[entriesOf("t").size() - 2], "ping @0");
    button.interactable = false;
    EXPECT_FALSE(button.press());
    // Made interactable again so that the inactive object is the only reason left for the next
    // press to be refused.
    button.interactable = true;
    tw.object("B").setActive(false);
    EXPECT_FALSE(button.press());
}

} // namespace
} // namespace lifesim::test

namespace lifesim::test {
namespace {

TEST_F(LifecycleTest, PathsNeedEveryPartToNameAChild) {
    TestWorld tw({{"A", R"({"objects": [{"name": "Canvas", "children": [{"name": "Bar"}]}]})"}});
    World& w = tw.start("A");
    EXPECT_NE(w.findObject("Canvas/Bar"), nullptr);
    // Each path but the empty one has an empty part at its start, middle or end. The empty part
    // names no child, so the lookup fails rather than skipping over it.
    for (const char* path : {"Canvas/", "Canvas//Bar", "/Canvas", "", "Canvas/Bar/"})
        EXPECT_EQ(w.findObject(path), nullptr) << path;
}

TEST_F(LifecycleTest, ANegativeOrUndefinedTimeScaleStopsTime) {
    TestWorld tw({{"A", R"({"objects": []})"}});
    World& w = tw.start("A");
    // NaN needs a case of its own: each ordered comparison with it is false, so a plain test for
    // less than zero would let it through.
    for (float scale : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        w.setTimeScale(scale);
        EXPECT_EQ(w.timeScale(), 0.0f);
        tw.frames(1);
        EXPECT_EQ(w.deltaTime(), 0.0f);
    }
}

TEST_F(LifecycleTest, SceneNamesInTheBuildMustBePlainNames) {
    auto dir = std::filesystem::temp_directory_path() / "lifesim-build-names";
    std::filesystem::create_directories(dir);
    // The doubled backslashes pass through two readers: C++ leaves two in the file, and JSON turns
    // those into the one in the name. A single one in the file would be read with the b as a
    // backspace.
    for (const char* name : {"../outside", "a/b", "a\\\\b", ".."}) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the catalog opens it. Each round overwrites the file of the one
        // before.
        std::ofstream(dir / "build.json") << R"({"scenes": [")" << name << R"("]})";
        Result<SceneCatalog> opened = SceneCatalog::open(dir);
        EXPECT_FALSE(opened) << name;
        EXPECT_NE(opened.error().find("not a plain scene name"), std::string::npos)
            << opened.error();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lifesim::test
