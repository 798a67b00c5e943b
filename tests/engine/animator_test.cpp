// The animation controller and its clips: when a clip plays, when its events fire, what stops it,
// how its joint keys pose a rig, the gait by speed, and the clip data the loader refuses. Also the
// camera rig following its target.
#include "engine/probe.h"
#include "engine/scene_loader.h"
#include "platform/animator.h"
#include "platform/free_look_camera.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

// Events at 0.2 s, 0.5 s (with an integer) and at the clip's end, listed out of order.
constexpr const char* kActor = R"({"objects": [{"name": "Actor", "components": [
    {"type": "Probe", "label": "actor"},
    {"type": "Animator", "parameters": ["go", "idle"]},
    {"type": "AnimationClip", "parameter": "go", "length": 1,
     "events": ["0.5 Count 2", "0.2 Ping", "1 Ping"]}]}]})";

struct AnimatorTest : ::testing::Test {
    TestWorld tw{{{"Scene", kActor}}, WorldOptions{0.1}};
    Animator* animator = nullptr;

    void SetUp() override {
        tw.with<Probe>().start("Scene");
        tw.frames(1);
        animator = &tw.component<Animator>("Actor");
        journal().clear();
    }
    // The events fired, with their frames, leaving out the probe's other entries.
    static std::vector<std::string> events() {
        std::vector<std::string> fired;
        for (const std::string& e : journal())
            if (e.find("ping") != std::string::npos || e.find("count") != std::string::npos)
                fired.push_back(e);
        return fired;
    }
};

TEST_F(AnimatorTest, AClipPlaysFromItsParameterTurningTrueAndFiresItsEventsInTimeOrder) {
    animator->setBool("go", true); // between frames 1 and 2: frame 2 is the clip's first 0.1 s
    EXPECT_TRUE(animator->getBool("go"));
    EXPECT_EQ(animator->playingCount(), 1u);
    animator->setBool("go", true); // already true: nothing restarts
    tw.frames(12);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"actor ping @3", "actor count 2 @6", "actor ping @11"}));
    EXPECT_EQ(animator->playingCount(), 0u);
    EXPECT_TRUE(animator->getBool("go")); // the parameter stays as it was set
}

TEST_F(AnimatorTest, APauseHoldsAClipAndTurningItsParameterFalseStopsIt) {
    animator->setBool("go", true);
    tw.frames(1);
    tw.world().setTimeScale(0);
    tw.frames(10);
    EXPECT_EQ(events(), std::vector<std::string>{});
    tw.world().setTimeScale(1);
    tw.frames(4); // 0.5 s into the clip
    EXPECT_EQ(events(), (std::vector<std::string>{"actor ping @13", "actor count 2 @16"}));

    animator->setBool("go", false);
    tw.frames(10);
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(animator->playingCount(), 0u);

    animator->setBool("go", true); // from the start again
    tw.frames(2);
    EXPECT_EQ(events().back(), "actor ping @28");
}

TEST_F(AnimatorTest, NothingPlaysWhileTheAnimatorIsOffAndSwitchingItOffStopsItsClips) {
    animator->setEnabled(false);
    animator->setBool("go", true);
    EXPECT_TRUE(animator->getBool("go"));
    animator->setEnabled(true);
    tw.frames(12);
    EXPECT_EQ(events(), std::vector<std::string>{});

    animator->setBool("go", false);
    animator->setBool("go", true);
    tw.frames(1);
    tw.object("Actor").setActive(false);
    tw.object("Actor").setActive(true);
    EXPECT_EQ(animator->playingCount(), 0u);
    EXPECT_TRUE(animator->getBool("go"));
    tw.frames(12);
    EXPECT_EQ(events(), std::vector<std::string>{});
}

// A controller that scene data leaves off, with an entry clip (no parameter): enabling it plays the
// clip, every time it comes on again, and never while it is off.
TEST(AnimatorEntry, AClipWithoutAParameterPlaysEachTimeTheAnimatorComesOn) {
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Door", "components": [
        {"type": "Probe", "label": "door"},
        {"type": "Animator", "enabled": false, "parameters": ["go"]},
        {"type": "AnimationClip", "parameter": "", "length": 0.5, "events": ["0.2 Ping"]},
        {"type": "AnimationClip", "parameter": "go", "length": 1, "events": ["0.1 Count 1"]}]}]})"}},
                 WorldOptions{0.1}};
    tw.with<Probe>().start("Scene");
    journal().clear();
    auto& animator = tw.component<Animator>("Door");
    auto pings = [] {
        return std::count_if(journal().begin(), journal().end(), [](const std::string& e) {
            return e.find("ping") != std::string::npos || e.find("count") != std::string::npos;
        });
    };
    tw.frames(5);
    EXPECT_EQ(pings(), 0);

    animator.setEnabled(true);
    EXPECT_EQ(animator.playingCount(), 1u); // the entry clip only, not the parameter's
    tw.frames(3);
    EXPECT_EQ(pings(), 1);
    tw.frames(5);
    EXPECT_EQ(animator.playingCount(), 0u);

    tw.object("Door").setActive(false);
    tw.object("Door").setActive(true);
    tw.frames(3);
    EXPECT_EQ(pings(), 2);
}

// A barrier's two clips on one parameter: up when it turns true, down when it turns false, each
// turn stopping the other's clip.
TEST(AnimatorWhen, AClipWhenFalsePlaysAsItsParameterTurnsFalse) {
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Bar", "components": [
        {"type": "Probe", "label": "bar"},
        {"type": "Animator", "parameters": ["up"]},
        {"type": "AnimationClip", "parameter": "up", "length": 1, "events": ["0.5 Count 1"]},
        {"type": "AnimationClip", "parameter": "up", "when": false, "length": 1,
         "events": ["0.5 Count 0"]}]}]})"}},
                 WorldOptions{0.1}};
    tw.with<Probe>().start("Scene");
    auto& animator = tw.component<Animator>("Bar");
    tw.frames(10);
    journal().clear();
    EXPECT_EQ(animator.playingCount(), 0u); // false from the start is no turn

    animator.setBool("up", true);
    tw.frames(2);
    animator.setBool("up", false); // before the raise's event: it never fires
    EXPECT_EQ(animator.playingCount(), 1u);
    tw.frames(6);
    animator.setBool("up", false); // no turn: nothing restarts
    tw.frames(6);
    std::vector<std::string> fired;
    std::copy_if(journal().begin(), journal().end(), std::back_inserter(fired),
                 [](const std::string& e) { return e.find("count") != std::string::npos; });
    EXPECT_EQ(fired, std::vector<std::string>{"bar count 0 @17"});
}

TEST_F(AnimatorTest, AParameterItDoesNotListIsReported) {
    animator->setBool("jump", true);
    EXPECT_FALSE(animator->getBool("jump"));
    const auto& lines = tw.world().logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string("error: Animator on Actor has no parameter \"jump\"")),
              2);
}

TEST(AnimationClip, TheLoaderRefusesClipsThatCannotPlay) {
    struct Case {
        std::string clip;
        std::string error;
    };
    const std::string where = "scenes/Test.json: object Actor, component AnimationClip";
    for (const Case& c : {
             Case{R"("parameter": "run", "length": 1)",
                  where + ", the Animator here has no parameter \"run\" to start this clip"},
             Case{R"("parameter": "go", "length": 1, "events": ["1.5 Ping"])",
                  where + ", event 0 (Ping) at 1.5 s is past the clip's length of 1 s"},
             Case{R"("parameter": "go", "length": 1, "events": ["0.5 Jump"])",
                  where + ", event 0 (Jump): no component on this object has an operation Jump"},
             Case{R"("parameter": "go", "length": 1, "events": ["0.5 Count"])",
                  where + ", event 0 (Count): Count takes an integer"},
             Case{R"("parameter": "go", "length": 1, "events": ["0.5 Ping 3"])",
                  where + ", event 0 (Ping): Ping takes no integer"},
             Case{R"("parameter": "go", "length": 1, "events": ["Ping at 0.5"])",
                  where + ", field events: entry 0: expected \"TIME OPERATION\" or \"TIME "
                          "OPERATION INTEGER\", found \"Ping at 0.5\""},
             Case{R"("parameter": "go", "length": 1, "joints": ["0.5 Arm 10 0"])",
                  where + ", field joints: entry 0: expected \"TIME PATH X Y Z\", found \"0.5 "
                          "Arm 10 0\""},
             Case{R"("parameter": "go", "length": 1, "joints": ["1.5 Arm 10 0 0"])",
                  where + ", joint key 0 (Arm) at 1.5 s is past the clip's length of 1 s"},
             Case{R"("parameter": "go", "length": 1, "joints": ["0.5 Arm/Hand 10 0 0"])",
                  where + ", joint key 0 (Arm/Hand): there is no object Arm/Hand below this "
                          "object"},
             Case{R"("parameter": "go", "length": 1, "joints": ["0.5 Arm 1 0 0", "0.5 Arm 2 0 0"])",
                  where + ", joint key 1 (Arm): joint key 0 is at 0.5 s too"},
             Case{R"("parameter": "go", "length": 0, "loop": true)",
                  where + ", a looping clip needs a length above 0"},
             Case{R"("parameter": "go", "length": 1, "gaitSpeed": 2)",
                  where + ", a gait clip (gaitSpeed) plays from the start: its parameter must be "
                          "\"\""},
             Case{R"("parameter": "", "length": 1, "gaitSpeed": 2, "events": ["0.5 Ping"])",
                  where + ", a gait clip (gaitSpeed) fires no events"},
         }) {
        SCOPED_TRACE(c.clip);
        TypeRegistry types;
        registerEngineComponents(types);
        types.add<Probe>();
        SceneCatalog catalog = SceneCatalog::inMemory({}, "", {});
        MemoryKeyValueStore store;
        World world{catalog, types, store};
        std::string text = R"({"objects": [{"name": "Actor", "components": [{"type": "Probe"},
            {"type": "Animator", "parameters": ["go"]}, {"type": "AnimationClip", )" +
                           c.clip + R"(}], "children": [{"name": "Arm"}]}]})";
        BuiltScene built = buildScene(sceneDocument(text), world, types, nullptr);
        EXPECT_EQ(built.errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(built.roots.empty());
    }
}

// ---- the rig ----

void expectAngles(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
    EXPECT_NEAR(actual.z, expected.z, 0.01);
}

TEST(JointAngles, EaseBetweenKeysHoldOutsideThemAndWrapWhenTheClipLoops) {
    // Keys at 0.5 and 1.5 of a 2 s clip: the middle of a segment is half way, a quarter of it
    // eases to 15.625 % (3u^2 - 2u^3).
    const std::vector<JointKey> keys = {{0.5f, "Arm", {0, 0, 0}}, {1.5f, "Arm", {40, -80, 8}}};
    struct Case {
        float time;
        bool loop;
        Vec3 angles;
    };
    for (const Case& c : {
             Case{0.0f, false, {0, 0, 0}},    // before the first key: held
             Case{1.0f, false, {20, -40, 4}}, // half way
             Case{0.75f, false, {6.25f, -12.5f, 1.25f}},
             Case{1.5f, false, {40, -80, 8}}, // on a key
             Case{1.9f, false, {40, -80, 8}}, // after the last: held
             Case{1.5f, true, {40, -80, 8}},
             Case{2.0f, true, {20, -40, 4}}, // from the last key back to the first at 2.5
             Case{0.0f, true, {20, -40, 4}}, // the same moment of the cycle
             Case{0.5f, true, {0, 0, 0}}, Case{5.0f, true, {20, -40, 4}}, // two passes on
         }) {
        SCOPED_TRACE(testing::Message() << c.time << (c.loop ? " looping" : ""));
        expectAngles(jointAngles(keys, c.time, 2, c.loop), c.angles);
    }
    expectAngles(jointAngles({{0.3f, "Arm", {5, 6, 7}}}, 1, 2, true), {5, 6, 7});
}

// A rig of two joints: a gait of three constant poses by speed, and a wave over it.
constexpr const char* kRig = R"({"objects": [{"name": "Man", "components": [
    {"type": "Animator", "parameters": ["wave"]},
    {"type": "AnimationClip", "length": 1, "gaitSpeed": 0, "joints": ["0 Leg 0 0 0"]},
    {"type": "AnimationClip", "length": 1, "gaitSpeed": 2, "joints": ["0 Leg 20 0 0"]},
    {"type": "AnimationClip", "length": 1, "gaitSpeed": 6, "joints": ["0 Leg 60 0 0"]},
    {"type": "AnimationClip", "parameter": "wave", "length": 1, "fade": 0.5,
     "joints": ["0 Leg 0 0 -90", "0 Arm 0 0 0", "1 Arm 0 0 100"]}],
   "children": [{"name": "Leg"}, {"name": "Arm"}]}]})";

struct RigTest : ::testing::Test {
    TestWorld tw{{{"Scene", kRig}}, WorldOptions{0.1}};
    Animator* animator = nullptr;
    void SetUp() override {
        tw.start("Scene");
        animator = &tw.component<Animator>("Man");
    }
    Vec3 angles(const char* joint) {
        Vec3 a = tw.object(std::string("Man/") + joint).transform().localEulerAngles();
        auto signedAngle = [](float d) { return d > 180 ? d - 360 : d; };
        return {signedAngle(a.x), signedAngle(a.y), signedAngle(a.z)};
    }
    // Walks the man along X at this speed for some frames of 0.1 s.
    void walk(float speed, int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = tw.object("Man").transform().position();
            tw.object("Man").transform().setPosition({p.x + speed * 0.1f, p.y, p.z});
            tw.frames(1);
        }
    }
};

TEST_F(RigTest, TheGaitBlendsItsPosesByTheSpeedTheManMovesAt) {
    struct Case {
        float speed;
        float leg;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{2, 20}, Case{4, 40}, Case{10, 60}}) {
        SCOPED_TRACE(c.speed);
        walk(c.speed);
        EXPECT_NEAR(animator->groundSpeed(), c.speed, 0.01);
        EXPECT_NEAR(angles("Leg").x, c.leg, 0.1);
    }
    // Placed far away by code: no run for that.
    tw.object("Man").transform().setPosition({500, 0, 0});
    tw.frames(1);
    EXPECT_NEAR(animator->groundSpeed(), 10, 0.01);
}

TEST_F(RigTest, AParameterClipTakesItsJointsOverTheGaitAndHoldsItsLastPose) {
    walk(2);
    animator->setBool("wave", true);
    walk(2, 1); // its first 0.1 s: a fifth of the way from the gait's pose to its own
    expectAngles(angles("Leg"), {16, 0, -18});
    walk(2, 4); // 0.5 s: its own pose alone
    expectAngles(angles("Leg"), {0, 0, -90});
    expectAngles(angles("Arm"), {0, 0, 50});
    walk(2, 10); // ended: the last pose stays, over the gait
    EXPECT_EQ(animator->playingCount(), 3u);
    expectAngles(angles("Arm"), {0, 0, 100});
    expectAngles(angles("Leg"), {0, 0, -90});

    animator->setBool("wave", false); // the gait has the leg again; the arm stays where it is
    walk(2, 1);
    expectAngles(angles("Leg"), {20, 0, 0});
    expectAngles(angles("Arm"), {0, 0, 100});
}

// A player whose model walks by its own gait, and whose own animator bends the model's leg to
// pick a thing up: while that clip plays its pose is the leg's, whatever the gait says.
TEST(AnimatorAbove, AClipOfAnAnimatorHigherUpTakesTheJointsOverFromTheOnesBelow) {
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Player", "components": [
        {"type": "Animator", "parameters": ["pick"]},
        {"type": "AnimationClip", "parameter": "pick", "length": 1, "fade": 0,
         "joints": ["0 Model/Leg 70 0 0"]}],
       "children": [{"name": "Model", "components": [
        {"type": "Animator", "parameters": []},
        {"type": "AnimationClip", "length": 1, "gaitSpeed": 0, "joints": ["0 Leg 20 0 0"]}],
        "children": [{"name": "Leg"}]}]}]})"}},
                 WorldOptions{0.1}};
    tw.start("Scene");
    auto leg = [&] { return tw.object("Player/Model/Leg").transform().localEulerAngles().x; };
    tw.frames(2);
    EXPECT_NEAR(leg(), 20, 0.1);
    tw.component<Animator>("Player").setBool("pick", true);
    for (int i = 0; i < 15; ++i) { // through the clip and on, holding its last pose
        tw.frames(1);
        EXPECT_NEAR(leg(), 70, 0.1) << "frame " << i;
    }
    tw.component<Animator>("Player").setBool("pick", false);
    tw.frames(1);
    EXPECT_NEAR(leg(), 20, 0.1);
}

TEST(FreeLookCamera, StandsAtItsTargetAfterEveryFrame) {
    TestWorld tw{{{"Scene", R"({"objects": [
        {"name": "Rig", "position": [5, 5, 5], "components": [{"type": "FreeLookCamera"}]},
        {"name": "Boy", "position": [1, 0, 2]}]})"}}};
    tw.start("Scene");
    auto& rig = tw.component<FreeLookCamera>("Rig");
    tw.frames(1);
    EXPECT_EQ(tw.object("Rig").transform().position(), (Vec3{5, 5, 5})); // no target: it stays
    rig.setTarget(&tw.object("Boy").transform());
    tw.object("Boy").transform().setPosition({3, 0, 4});
    tw.frames(1);
    EXPECT_EQ(tw.object("Rig").transform().position(), (Vec3{3, 0, 4}));
}

} // namespace
} // namespace lifesim::test
