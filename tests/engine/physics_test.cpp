// The physics world: bodies under gravity, constraints, trigger pairs and their events, colliders
// leaving the world, and the same run twice.
#include "engine/physics/physics_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

// Writes every trigger event its object receives, with the other object's tag and path.
class TriggerLog : public Component {
    LIFESIM_COMPONENT(TriggerLog)
public:
    // One entry per enter or exit, in the order received, such as "enter Mover (player) @3". The
    // object is named by path and tag, so a test can compare the whole vector.
    std::vector<std::string> events;
    int stays = 0;
    static void describe(Describe<TriggerLog>&) {}

protected:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        // The number after @ is the frame count at the moment of the callback, so the tests pin
        // the exact frame of an event and not just its order.
        events.push_back(std::string(what) + " " + other.gameObject().path() + " (" +
                         other.gameObject().tag() + ") @" + std::to_string(engine().frameCount()));
    }
};

// Ground (top at y = 0), a trigger volume 2 wide around x = 0, a static post inside the trigger,
// a kinematic mover that code walks along x, and a ball that falls.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Zone", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "TriggerLog"}]},
  {"name": "Post", "position": [0, 1, 0.5], "components": [{"type": "SphereCollider", "radius": 0.2}]},
  {"name": "Mover", "tag": "player", "position": [-5, 1, 0], "components": [
    {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25}]},
  {"name": "Ball", "position": [10, 5, 0], "components": [
    {"type": "Rigidbody", "mass": 2}, {"type": "SphereCollider", "radius": 0.5}]}
]})";

struct PhysicsTest : ::testing::Test {
    TestWorld tw{{{"Scene", kScene}}};
    // TriggerLog has to be registered before the scene starts, because the scene names that type
    // and the loader refuses a type it does not know.
    void SetUp() override { tw.with<TriggerLog>().start("Scene"); }
    TriggerLog& zone() { return tw.component<TriggerLog>("Zone"); }
    // Only x varies: y = 1 and z = 0 keep the mover level with the middle of the zone. The zone
    // spans x from -1 to 1 and the mover's radius is 0.25, so -5 and 5 are well outside.
    void moveTo(float x) { tw.object("Mover").transform().setPosition({x, 1, 0}); }
};

TEST_F(PhysicsTest, ABodyFallsAndRestsOnTheGround) {
    tw.frames(180);
    Vec3 ball = tw.object("Ball").transform().position();
    // At rest the centre is one radius above the ground's top: 0 + 0.5. The tolerance leaves room
    // for a slight sink or gap at the contact.
    EXPECT_NEAR(ball.y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.x, 10, 0.01f);
    // The height alone could be caught in passing; a speed near zero shows that the ball has come
    // to rest.
    EXPECT_LT(tw.component<Rigidbody>("Ball").velocity().length(), 0.05f);
}

TEST_F(PhysicsTest, AMoverEntersStaysAndLeavesOnce) {
    tw.frames(2);
    moveTo(0); // pushed in before the next step: the pair begins in frame 3
    tw.frames(10);
    moveTo(5);
    // The exit falls in the first of these frames, 13; the other two would show a repeated exit.
    tw.frames(3);
    EXPECT_EQ(zone().events,
              (std::vector<std::string>{"enter Mover (player) @3", "exit Mover (player) @13"}));
    // The mover is inside for ten frames, 3 to 12, but the frame of the enter counts no stay,
    // which leaves nine.
    EXPECT_EQ(zone().stays, 9); // frames 4 to 12
}

TEST_F(PhysicsTest, StaticCollidersInsideATriggerAreNotReported) {
    tw.frames(30); // the post and the ground overlap the zone from the start
    // Neither the post nor the ground has a Rigidbody, while the mover, which is reported in the
    // other tests, has a kinematic one.
    EXPECT_TRUE(zone().events.empty());
    EXPECT_EQ(zone().stays, 0);
}

// A collider that leaves the world while inside ends its pairs with no exit; coming back
// begins a new pair.
TEST_F(PhysicsTest, LeavingTheWorldEndsPairsWithoutAnExit) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers, and they get
        // the world as an argument because each case builds its own.
        void (*leave)(TestWorld&);
        void (*back)(TestWorld&);
    };
    // The pair is broken from both sides: the first two cases take out the mover, the last one the
    // zone's collider. The TriggerLog itself stays enabled throughout, so a missing exit is not
    // due to a listener that was switched off.
    const Case cases[] = {
        {"collider disabled",
         [](TestWorld& w) { w.component<SphereCollider>("Mover").setEnabled(false); },
         [](TestWorld& w) { w.component<SphereCollider>("Mover").setEnabled(true); }},
        {"object deactivated", [](TestWorld& w) { w.object("Mover").setActive(false); },
         [](TestWorld& w) { w.object("Mover").setActive(true); }},
        {"trigger disabled",
         [](TestWorld& w) { w.component<BoxCollider>("Zone").setEnabled(false); },
         [](TestWorld& w) { w.component<BoxCollider>("Zone").setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case starts with an empty log and frame count, so the same @1 and @11
        // hold for all of them.
        TestWorld w{{{"Scene", kScene}}};
        w.with<TriggerLog>().start("Scene");
        w.object("Mover").transform().setPosition({0, 1, 0});
        w.frames(5);
        c.leave(w);
        w.frames(5);
        auto& log = w.component<TriggerLog>("Zone");
        EXPECT_EQ(log.events, std::vector<std::string>{"enter Mover (player) @1"});
        c.back(w);
        // Five frames inside, five away and this one make 11. The mover has stood at x = 0 all
        // along, so the second enter comes from the return alone.
        w.frames(1);
        EXPECT_EQ(log.events, (std::vector<std::string>{"enter Mover (player) @1",
                                                        "enter Mover (player) @11"}));
    }
}

TEST_F(PhysicsTest, AnObjectDestroyedInsideLeavesTheWorldCleanly) {
    moveTo(0);
    tw.frames(3);
    size_t before = tw.world().physics().colliderCount();
    tw.world().destroy(tw.object("Mover"));
    // Destruction waits for the end of a frame, so the counts below are right only after at least
    // one more frame.
    tw.frames(5);
    EXPECT_EQ(tw.world().physics().colliderCount(), before - 1);
    // Mover and Ball are the two objects with a Rigidbody, so one body is left.
    EXPECT_EQ(tw.world().physics().bodyCount(), 1u);
    EXPECT_EQ(zone().events, std::vector<std::string>{"enter Mover (player) @1"});
}

TEST_F(PhysicsTest, FreezingStopsABodyDeadAndFreeingLetsItGo) {
    tw.frames(20); // falling
    auto& ball = tw.component<Rigidbody>("Ball");
    // If the ball were not falling already, the zero velocity checked next would prove nothing.
    ASSERT_LT(ball.velocity().y, -1);
    ball.setConstraints(RigidbodyConstraints::FreezeAll);
    // Read before another frame runs: the call itself must clear the velocity, not the next step.
    EXPECT_EQ(ball.velocity(), Vec3{});
    Vec3 held = tw.object("Ball").transform().position();
    tw.frames(30);
    // Compared exactly, since a frozen body may not drift even by a rounding error.
    EXPECT_EQ(tw.object("Ball").transform().position(), held);
    ball.setConstraints(RigidbodyConstraints::None);
    tw.frames(10);
    EXPECT_LT(tw.object("Ball").transform().position().y, held.y - 0.1f);
}

TEST_F(PhysicsTest, ABodyMovedByCodeGoesThereAndCarriesOn) {
    tw.frames(5);
    tw.object("Ball").transform().setPosition({3, 4, 3});
    tw.frames(1);
    Vec3 p = tw.object("Ball").transform().position();
    EXPECT_NEAR(p.x, 3, 0.01f);
    EXPECT_NEAR(p.y, 4, 0.1f);
}

TEST_F(PhysicsTest, APausedGameStepsNoPhysics) {
    tw.world().setTimeScale(0);
    tw.frames(30);
    EXPECT_EQ(tw.world().physics().stepCount(), 0);
    // The time scale was set before the first frame, so the ball must still be exactly where the
    // scene put it.
    EXPECT_EQ(tw.object("Ball").transform().position(), (Vec3{10, 5, 0}));
    tw.world().setTimeScale(2);
    tw.frames(3);
    // Three frames at double speed give six steps. Had the 30 paused frames stored up time, the
    // count would be higher.
    EXPECT_EQ(tw.world().physics().stepCount(), 6);
}

// A heap of boxes falling onto each other: two worlds give the same positions, bit for bit.
TEST(PhysicsDeterminism, TwoRunsGiveTheSameTrace) {
    std::string scene = R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
    // Small sideways shifts and turns make the boxes hit each other off centre. Box 7, for
    // example, starts at x 0.3, y 8, z 0.6, turned 49 degrees about Y.
    for (int i = 0; i < 12; ++i)
        scene += R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(0.3 * (i % 3)) + ", " + std::to_string(1 + i) + ", " +
                 std::to_string(0.2 * (i % 4)) + R"(], "rotation": [10, )" + std::to_string(i * 7) +
                 R"(, 5], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
    scene += "]}";
    auto trace = [&] {
        TestWorld w{{{"Scene", scene}}};
        w.start("Scene");
        std::string out;
        for (int f = 0; f < 240; ++f) {
            w.frames(1);
            // Samples the frames 39, 79 and so on to 239: six samples of twelve boxes, 72 lines.
            if (f % 40 != 39) continue;
            for (int i = 0; i < 12; ++i) {
                Vec3 p = w.object("B" + std::to_string(i)).transform().position();
                char line[96];
                // Nine significant digits tell any two different floats apart, so equal text means
                // equal positions.
                std::snprintf(line, sizeof line, "%d %.9g %.9g %.9g\n", i, p.x, p.y, p.z);
                out += line;
            }
        }
        return out;
    };
    std::string first = trace();
    EXPECT_EQ(first, trace());
    // Two empty traces would be equal too; this asks for output that reaches the last box.
    EXPECT_NE(first.find("11 "), std::string::npos);
}

} // namespace
} // namespace lifesim::test
