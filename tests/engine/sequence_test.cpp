// Timed sequences and scheduled calls: when waits end, what ends a sequence.
#include "platform/tween.h"
#include "support/test_world.h"

#include <functional>

namespace lifesim::test {
namespace {

// Runs whatever sequence body a test hands it and keeps a list of the steps reached.
class Runner : public Component {
    LIFESIM_COMPONENT(Runner)
public:
    std::vector<std::string> steps;
    int pings = 0;

    static void describe(Describe<Runner>& d) {
        d.op("Ping", &Runner::Ping).op("Tick", &Runner::Tick);
    }
    void Ping() {
        ++pings;
        steps.push_back("ping@" + std::to_string(engine().frameCount()));
    }
    Sequence Tick() {
        steps.push_back("tick");
        co_return;
    }

    void mark(const std::string& step) {
        steps.push_back(step + "@" + std::to_string(engine().frameCount()));
    }

    Sequence waitThenMark(double seconds) {
        co_await WaitForSeconds{seconds};
        mark("done");
    }
    Sequence everyFrameZeroWait(int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{0};
            mark("zero");
        }
    }
    Sequence deactivateSelfMidStep() {
        mark("a");
        co_await NextFrame{};
        gameObject().setActive(false);
        mark("b"); // the step goes on to its next wait
        co_await NextFrame{};
        mark("c"); // never reached
    }
    // Awaited by outer(): notes when its frame is freed.
    Sequence inner(double seconds, bool fails) {
        struct Freed {
            Runner* runner;
            ~Freed() { runner->steps.push_back("inner freed"); }
        } freed{this};
        mark("inner");
        co_await WaitForSeconds{seconds};
        if (fails) throw std::runtime_error("inner broke");
        mark("inner done");
    }
    Sequence outer(double seconds, bool fails = false) {
        mark("outer");
        co_await inner(seconds, fails);
        mark("after");
        co_await NextFrame{};
        mark("end");
    }
    Sequence loop(std::string name) { // by value: the frame outlives the caller
        for (;;) {
            co_await NextFrame{};
            mark(name);
        }
    }
};

struct SequenceTest : ::testing::Test {
    TestWorld tw{{{"A", R"({"objects": [{"name": "Parent", "children": [
                    {"name": "R", "components": [{"type": "Runner"}]}]}]})"},
                  {"B", R"({"objects": []})"}},
                 WorldOptions{0.01}};
    Runner* runner = nullptr;
    void SetUp() override {
        tw.with<Runner>().start("A");
        runner = &tw.component<Runner>("Parent/R");
    }
};

TEST_F(SequenceTest, StartingRunsTheBodyAtOnceUpToTheFirstWait) {
    runner->startSequence(runner->deactivateSelfMidStep());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a@0"}));
}

TEST_F(SequenceTest, TenStepsOfAHundredthEndATenthOfASecondWait) {
    // The frame in which the wait begins does not count.
    runner->startSequence(runner->waitThenMark(0.1));
    tw.frames(9);
    EXPECT_TRUE(runner->steps.empty());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"done@10"}));
}

TEST_F(SequenceTest, AtMostOneResumePerFrame) {
    runner->startSequence(runner->everyFrameZeroWait(3));
    tw.frames(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"zero@1", "zero@2", "zero@3"}));
}

TEST_F(SequenceTest, ScaledWaitsFreezeAtTimeScaleZeroAndSlowDownBelowOne) {
    runner->startSequence(runner->waitThenMark(0.1));
    tw.world().setTimeScale(0);
    tw.frames(100);
    EXPECT_TRUE(runner->steps.empty());
    tw.world().setTimeScale(0.5f);
    tw.frames(19);
    EXPECT_TRUE(runner->steps.empty());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"done@120"}));
}

TEST_F(SequenceTest, DeactivationMidStepRunsOnToTheNextWaitThenEnds) {
    runner->startSequence(runner->deactivateSelfMidStep());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"a@0", "b@1"}));
    tw.object("Parent/R").setActive(true);
    tw.frames(3);
    EXPECT_EQ(runner->steps.size(), 2u);
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingAnAncestorOrLeavingTheSceneEndsSequences) {
    runner->startSequence(runner->loop("x"));
    tw.frames(1);
    tw.object("Parent").setActive(false);
    tw.frames(2);
    tw.object("Parent").setActive(true);
    tw.frames(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"x@1"}));

    runner->startSequence(runner->loop("y"));
    tw.world().loadScene("B");
    tw.frames(3);
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, StopByNameOrByHandle) {
    SequenceHandle first = runner->startSequence(runner->loop("first"));
    runner->startSequence(runner->loop("named"), "named");
    runner->startSequence(runner->loop("other"), "other");
    tw.frames(1);
    runner->stopSequence(first);
    runner->stopSequence("named");
    runner->steps.clear();
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"other@2"}));
    // A described sequence started by name carries that name.
    runner->startSequence("Tick");
    EXPECT_EQ(runner->steps.back(), "tick");
}

TEST_F(SequenceTest, ScheduledCallsCountScaledTimeAndEndWithTheObject) {
    runner->invoke("Ping", 0.05);
    EXPECT_TRUE(runner->isInvoking("Ping"));
    tw.world().setTimeScale(0);
    tw.frames(10);
    tw.world().setTimeScale(1);
    tw.frames(4);
    EXPECT_EQ(runner->pings, 0);
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"ping@15"}));
    EXPECT_FALSE(runner->isInvoking("Ping"));

    runner->invoke("Ping", 0.02);
    runner->cancelInvoke("Ping");
    tw.frames(5);
    EXPECT_EQ(runner->pings, 1);

    runner->invoke("Ping", 0.02);
    tw.world().destroy(tw.object("Parent"));
    tw.frames(5); // the runner is gone; nothing may touch it
    EXPECT_EQ(tw.world().findObject("Parent"), nullptr);
}

TEST_F(SequenceTest, AnErrorInsideASequenceEndsOnlyThatSequence) {
    auto failing = [](Runner& r) -> Sequence {
        co_await NextFrame{};
        r.mark("before");
        throw std::runtime_error("boom");
    };
    runner->startSequence(failing(*runner));
    runner->startSequence(runner->loop("ok"));
    tw.frames(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"before@1", "ok@1", "ok@2"}));
}

TEST_F(SequenceTest, AnErrorInAWaitTestEndsOnlyThatSequence) {
    std::vector<std::string> errors;
    tw.world().addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
    });
    auto failingTest = [](Runner& r) -> Sequence {
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad test"); }};
        r.mark("never");
    };
    runner->startSequence(failingTest(*runner), "failing");
    runner->startSequence(runner->loop("ok"));
    tw.frames(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"ok@1", "ok@2"}));
    EXPECT_EQ(tw.world().scheduler().runningCount(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("failing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bad test"), std::string::npos) << errors[0];
}

TEST_F(SequenceTest, AScheduledSequenceStartsOnlyWhileItsObjectIsActive) {
    std::vector<std::string> errors;
    tw.world().addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
    });
    // The call outlives the deactivation, but the sequence it would start cannot start.
    runner->invoke("Tick", 0.02);
    tw.object("Parent").setActive(false);
    tw.frames(3);
    EXPECT_TRUE(runner->steps.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inactive"), std::string::npos) << errors[0];

    tw.object("Parent").setActive(true);
    runner->invoke("Tick", 0.02);
    tw.frames(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"tick"}));
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndOnScaledTimeThenTheOuterGoesOn) {
    runner->startSequence(runner->outer(0.1));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer@0", "inner@0"}));
    tw.world().setTimeScale(0.5f); // the inner wait of 0.1 s takes 20 frames of 0.01 s
    tw.frames(19);
    EXPECT_EQ(runner->steps.size(), 2u);
    tw.frames(2);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer@0", "inner@0", "inner done@20",
                                                       "inner freed", "after@20", "end@21"}));
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, EndingTheOuterSequenceEndsTheOneItAwaits) {
    struct Case {
        const char* how;
        void (*end)(SequenceTest&, SequenceHandle);
    };
    const Case cases[] = {
        {"stopped by handle", [](SequenceTest& t, SequenceHandle h) { t.runner->stopSequence(h); }},
        {"stopped by name", [](SequenceTest& t, SequenceHandle) { t.runner->stopSequence("o"); }},
        {"deactivated",
         [](SequenceTest& t, SequenceHandle) { t.tw.object("Parent").setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Status loaded = tw.world().loadSceneNow("A");
        ASSERT_TRUE(loaded) << loaded.error();
        runner = &tw.component<Runner>("Parent/R");
        const std::string at = "@" + std::to_string(tw.world().frameCount());
        SequenceHandle handle = runner->startSequence(runner->outer(1), "o");
        tw.frames(5);
        c.end(*this, handle);
        EXPECT_EQ(runner->steps,
                  (std::vector<std::string>{"outer" + at, "inner" + at, "inner freed"}));
        tw.frames(200);
        EXPECT_EQ(runner->steps.size(), 3u);
        EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
    }
}

TEST_F(SequenceTest, AnErrorInAnAwaitedSequenceEndsBothWithOneErrorLine) {
    std::vector<std::string> errors;
    tw.world().addListener([&](const TraceEvent& e) {
        if (e.kind == TraceEvent::Kind::Error) errors.push_back(e.text);
    });
    runner->startSequence(runner->outer(0.05, true), "outer");
    tw.frames(20);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer@0", "inner@0", "inner freed"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sequence outer failed: inner broke"), std::string::npos) << errors[0];
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, SequencesDueInOnePhaseResumeInTheOrderTheyStarted) {
    // Timed waits come due from the queue, the other waits are asked: one order for both.
    auto timed = [](Runner& r, std::string name, double seconds) -> Sequence {
        co_await WaitForSeconds{seconds};
        r.mark(name);
    };
    auto asked = [](Runner& r, std::string name) -> Sequence {
        co_await NextFrame{};
        co_await WaitUntil{[] { return true; }};
        r.mark(name);
    };
    runner->startSequence(timed(*runner, "a", 0.02));
    runner->startSequence(asked(*runner, "b"));
    runner->startSequence(timed(*runner, "c", 0.01));
    tw.frames(1);
    runner->startSequence(timed(*runner, "d", 0.01)); // later, but due in the same phase
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"c@1", "a@2", "b@2", "d@2"}));
}

// Woken together from timed waits: a step that stops itself runs on to its next wait and ends
// there; one it stops that is due later in the phase does not resume, nor does a sequence started
// in the slot that one freed; the others go on.
TEST_F(SequenceTest, AStepWokenFromATimedWaitStopsItselfAndOneDueAfterIt) {
    using Make = Sequence (*)(Runner&, std::string);
    Make timed = [](Runner& r, std::string name) -> Sequence {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForSeconds{0.01};
            r.mark(name);
        }
    };
    auto stopper = [](Runner& r, const SequenceHandle* self, const SequenceHandle* later,
                      Make make) -> Sequence {
        co_await WaitForSeconds{0.01};
        r.stopSequence(*later);
        r.stopSequence(*self);
        r.startSequence(make(r, "fresh"));
        r.mark("stopper");
        co_await WaitForSeconds{0.01};
        r.mark("never");
    };
    SequenceHandle self, later;
    self = runner->startSequence(stopper(*runner, &self, &later, timed));
    later = runner->startSequence(timed(*runner, "later"));
    runner->startSequence(timed(*runner, "after"));
    tw.frames(4);
    EXPECT_EQ(runner->steps,
              (std::vector<std::string>{"stopper@1", "after@1", "after@2", "fresh@2", "fresh@3"}));
    EXPECT_FALSE(tw.world().scheduler().isRunning(self));
    EXPECT_EQ(tw.world().scheduler().runningCount(), 0u);
}

// The tweens run after the sequences in the frame: a wait on a tween's end is asked right after
// them, so that the sequence goes on in the frame the tween arrives, as its callback does.
TEST_F(SequenceTest, AWaitForATweenEndsInTheFrameTheTweenArrivesAfterItsCallback) {
    auto& mover = tw.object("Parent");
    float arrivedAt = 0;
    auto follow = [&arrivedAt](Runner& r, std::string name, Tween tween,
                               bool frameFirst) -> Sequence {
        if (frameFirst) co_await NextFrame{};
        co_await WaitForTween{tween};
        arrivedAt = r.gameObject().transform().position().x;
        r.mark(name);
        co_await NextFrame{};
        r.mark(name + " next");
    };
    Tween move = tw.world().tweens().localMove(mover.transform(), {1, 0, 0}, 0.05f);
    move.onComplete(*runner, [this] { runner->mark("callback"); });
    // Started in that order, their waits filed in different frames: they resume in start order.
    runner->startSequence(follow(*runner, "a", move, true));
    runner->startSequence(follow(*runner, "b", move, false));
    tw.frames(4);
    EXPECT_TRUE(runner->steps.empty());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"callback@5", "a@5", "b@5"}));
    EXPECT_FLOAT_EQ(arrivedAt, 1); // the tween's last step is applied
    tw.frames(1);
    EXPECT_EQ(runner->steps,
              (std::vector<std::string>{"callback@5", "a@5", "b@5", "a next@6", "b next@6"}));
}

TEST_F(SequenceTest, AWaitForATweenIsAskedFromTheFrameAfterItBeganAndEndsWhenTheTweenIsKilled) {
    auto& mover = tw.object("Parent");
    auto follow = [](Runner& r, Tween tween, bool frameFirst) -> Sequence {
        if (frameFirst) co_await NextFrame{};
        co_await WaitForTween{tween};
        r.mark("arrived");
    };
    // Resumed in frame 1's sequence phase, it waits on a tween that arrives later in that frame:
    // at most one resume a frame, so it goes on in frame 2.
    runner->startSequence(
        follow(*runner, tw.world().tweens().localMove(mover.transform(), {1, 0, 0}, 0.01f), true));
    tw.frames(1);
    EXPECT_TRUE(runner->steps.empty());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"arrived@2"}));

    runner->steps.clear();
    Tween longer = tw.world().tweens().localMove(mover.transform(), {2, 0, 0}, 10);
    runner->startSequence(follow(*runner, longer, false));
    tw.frames(2);
    longer.kill(); // between frames: the next frame's pass after the tweens sees it
    EXPECT_TRUE(runner->steps.empty());
    tw.frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"arrived@5"}));
}

} // namespace
} // namespace lifesim::test
