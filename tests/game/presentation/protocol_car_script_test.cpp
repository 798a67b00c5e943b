// The escort car: standing within 30, following at 10 from 35, and in the band between keeping
// what it did with its tyres spinning; first with the target placed by hand, then driven by its
// navigation agent on the mesh of the ground it stands on.
#include "game/presentation/protocol_car_script.h"
#include "support/test_world.h"

#include <algorithm>
#include <cmath>

namespace lifesim::test {
namespace {

constexpr double kStep = 0.01;

// A strip of ground along +Z, its top at y = 0; the navigation mesh is made from it.
constexpr const char* kEscort = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 35],
   "components": [{"type": "BoxCollider", "size": [20, 1, 90]}]},
  {"name": "Target", "position": [0, 0, 50]},
  {"name": "Escort", "components": [{"type": "NavMeshAgent", "speed": 0},
     {"type": "ProtocolCarScript", "PlayerTargets": "Target",
      "Tyres": ["Escort/T0", "Escort/T1", "Escort/T2", "Escort/T3"]}],
   "children": [{"name": "T0"}, {"name": "T1"}, {"name": "T2"}, {"name": "T3"}]}
]})";

struct Escort {
    Escort() : tw{{{"Scene", kEscort}}, WorldOptions{kStep}} {
        tw.with<ProtocolCarScript>().start("Scene");
    }
    NavMeshAgent& agent() { return tw.component<NavMeshAgent>("Escort"); }
    ProtocolCarScript& script() { return tw.component<ProtocolCarScript>("Escort"); }
    Transform& car() { return tw.object("Escort").transform(); }
    Transform& target() { return tw.object("Target").transform(); }
    float tyreTurn() {
        return Quat::angle(Quat::identity(), tw.object("Escort/T2").transform().localRotation());
    }
    void placeTargetAt(float distance) {
        target().setPosition(car().position() + Vec3{0, 0, distance});
        tw.frames(1);
    }

    TestWorld tw;
};

TEST(ProtocolCarScript, TheBandBetweenThirtyAndThirtyFiveKeepsWhatTheCarDid) {
    struct Step {
        float distance;
        float speed;
        bool spins;
    };
    Escort escort;
    escort.tw.frames(1); // the first frame takes the agent
    for (Step s : {Step{50, 10, false}, Step{32, 10, true}, Step{30.5f, 10, true},
                   Step{30, 0, false}, Step{29, 0, false}, Step{33, 0, true}, Step{34.9f, 0, true},
                   Step{35, 10, false}, Step{20, 0, false}}) {
        SCOPED_TRACE("distance " + std::to_string(s.distance));
        float before = escort.tyreTurn();
        escort.placeTargetAt(s.distance);
        // The agent moved the car (by up to 0.1, a frame at 10) before the script measured.
        EXPECT_NEAR(escort.script().distance, s.distance, 0.11);
        EXPECT_EQ(escort.agent().speed, s.speed);
        EXPECT_EQ(escort.tyreTurn() != before, s.spins);
        if (!s.spins) {
            EXPECT_EQ(escort.agent().destination(), escort.target().position());
        }
    }
}

TEST(ProtocolCarScript, CatchesUpToThirtyAndWaitsUntilTheTargetIsThirtyFiveAway) {
    Escort escort;
    escort.tw.frames(2);
    EXPECT_EQ(escort.agent().speed, 10);

    // 50 to 32 at 10 a second: still following, tyres spinning in the band.
    escort.tw.frames(180);
    EXPECT_NEAR(escort.script().distance, 32, 0.15);
    EXPECT_EQ(escort.agent().speed, 10);
    float turned = escort.tyreTurn();
    escort.tw.frames(1);
    EXPECT_NE(escort.tyreTurn(), turned);

    escort.tw.frames(30); // it stops on reaching 30
    EXPECT_EQ(escort.agent().speed, 0);
    Vec3 stood = escort.car().position();
    EXPECT_LE(escort.script().distance, 30);
    EXPECT_GT(escort.script().distance, 29.8);

    // The target drives off at 5 a second: the car stands until it is 35 away, then follows.
    int waited = 0;
    for (; escort.agent().speed == 0 && waited < 200; ++waited) {
        escort.target().setPosition(escort.target().position() + Vec3{0, 0, 0.05f});
        escort.tw.frames(1);
    }
    EXPECT_GT(waited, 95); // 5 units at 0.05 a frame
    EXPECT_EQ(escort.agent().speed, 10);
    EXPECT_GE(escort.script().distance, 35);
    EXPECT_EQ(escort.car().position(), stood);
    escort.tw.frames(1);
    EXPECT_NE(escort.car().position(), stood);
}

TEST(ProtocolCarScript, WithoutATargetTheAgentKeepsItsLastOrders) {
    Escort escort;
    escort.tw.frames(1);
    escort.placeTargetAt(40);
    Vec3 destination = escort.agent().destination();
    escort.script().PlayerTargets = nullptr;
    escort.target().setPosition({0, 0, 5});
    escort.tw.frames(3);
    EXPECT_EQ(escort.agent().speed, 10);
    EXPECT_EQ(escort.agent().destination(), destination);
}

TEST(ProtocolCarScript, MissingTyresAndAgentAreReportedOnce) {
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Target", "position": [0, 0, 32]},
        {"name": "Escort", "components": [{"type": "ProtocolCarScript",
           "PlayerTargets": "Target", "Tyres": ["Escort/T0"]}],
         "children": [{"name": "T0"}]}]})"}},
                 WorldOptions{kStep}};
    tw.with<ProtocolCarScript>().start("Scene");
    tw.frames(5);
    tw.object("Target").transform().setPosition({0, 0, 10});
    tw.frames(5);
    const auto& lines = tw.world().logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "error: ProtocolCarScript on Escort needs four Tyres, entry 1 is missing "
                         "or empty"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "error: ProtocolCarScript on Escort finds no NavMeshAgent on its own "
                         "object to steer"),
              1);
    EXPECT_NE(tw.object("Escort/T0").transform().localRotation(), Quat::identity());
}

} // namespace
} // namespace lifesim::test
