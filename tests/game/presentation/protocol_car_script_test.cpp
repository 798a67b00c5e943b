// The escort car: standing within 30, following at 10 from 35, and in the band between keeping
// what it did with its tyres spinning; first with the target placed by hand, then with a stand-in
// for the navigation agent that drives the car straight at its destination.
#include "game/presentation/protocol_car_script.h"
#include "support/test_world.h"

#include <algorithm>
#include <cmath>

namespace lifesim::test {
namespace {

constexpr double kStep = 0.01;

// Moves its object straight at the agent's destination at the agent's speed, as the navigation
// world does on open ground.
class StraightAgent : public Component {
    LIFESIM_COMPONENT(StraightAgent)
public:
    static void describe(Describe<StraightAgent>&) {}

protected:
    void onUpdate() override {
        auto* agent = gameObject().getComponent<NavMeshAgent>();
        if (!agent || !agent->hasDestination()) return;
        Vec3 to = agent->destination() - transform().position();
        float step = agent->speed * static_cast<float>(kStep);
        if (to.length() <= step)
            transform().setPosition(agent->destination());
        else
            transform().setPosition(transform().position() + to * (step / to.length()));
    }
};

constexpr const char* kEscort = R"({"objects": [
  {"name": "Target", "position": [0, 0, 50]},
  {"name": "Escort", "components": [{"type": "NavMeshAgent", "speed": 0},
     {"type": "ProtocolCarScript", "PlayerTargets": "Target",
      "Tyres": ["Escort/T0", "Escort/T1", "Escort/T2", "Escort/T3"]}
     STAND_IN],
   "children": [{"name": "T0"}, {"name": "T1"}, {"name": "T2"}, {"name": "T3"}]}
]})";

struct Escort {
    explicit Escort(bool standIn = false) : tw{{{"Scene", scene(standIn)}}, WorldOptions{kStep}} {
        tw.with<ProtocolCarScript, StraightAgent>().start("Scene");
    }
    static std::string scene(bool standIn) {
        std::string text = kEscort;
        text.replace(text.find("STAND_IN"), 8, standIn ? R"(, {"type": "StraightAgent"})" : "");
        return text;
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
        EXPECT_NEAR(escort.script().distance, s.distance, 1e-4);
        EXPECT_EQ(escort.agent().speed, s.speed);
        EXPECT_EQ(escort.tyreTurn() != before, s.spins);
        if (!s.spins) {
            EXPECT_EQ(escort.agent().destination(), escort.target().position());
        }
    }
}

TEST(ProtocolCarScript, CatchesUpToThirtyAndWaitsUntilTheTargetIsThirtyFiveAway) {
    Escort escort(true);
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

    // The target drives off at 5 a second: the car waits until it is 35 away.
    for (int frame = 0; frame < 99; ++frame) {
        escort.target().setPosition(escort.target().position() + Vec3{0, 0, 0.05f});
        escort.tw.frames(1);
    }
    EXPECT_LT(escort.script().distance, 35);
    EXPECT_EQ(escort.car().position(), stood);
    for (int frame = 0; frame < 3; ++frame) {
        escort.target().setPosition(escort.target().position() + Vec3{0, 0, 0.05f});
        escort.tw.frames(1);
    }
    EXPECT_EQ(escort.agent().speed, 10);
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
