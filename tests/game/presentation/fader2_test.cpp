// Fader2: when the screen is covered and clear again after FadeMe, how overlapping requests
// combine, what a pause does, and the static Instance over the fader's life.
#include "game/presentation/fader2.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

#include <cmath>
#include <optional>

namespace lifesim::test {
namespace {

constexpr double kFrame = 1.0 / 60;
// Callers rely on the times below; at 60 frames a second they come out exactly, but a frame or two
// either way would not show, so that is all the tests hold them to.
constexpr double kSlack = 2 * kFrame;

constexpr const char* kFadeScene = R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                                    {"type": "Fader2"}]}]}]})";

bool covered(float alpha) {
    return alpha >= 1 - 1e-6f;
}
bool clear(float alpha) {
    return alpha <= 1e-6f;
}

struct Request {
    double at; // scaled seconds after the first request
    float hold;
};

struct Sample {
    double t; // scaled seconds after the first request
    float alpha;
    bool complete;
};

struct FaderTest : ::testing::Test {
    TestWorld tw{{{"Scene", kFadeScene}, {"Empty", R"({"objects": []})"}}, WorldOptions{kFrame}};
    Fader2* fader = nullptr;
    Image* image = nullptr;
    double start = 0;
    std::vector<Sample> samples;

    void SetUp() override {
        tw.with<Fader2>().start("Scene");
        tw.frames(1); // the fader's first frame
        fader = Fader2::Instance;
        image = &tw.component<Image>("Canvas/Fade");
    }
    // The world ends here without the hooks that would clear Instance.
    void TearDown() override { Fader2::Instance = nullptr; }

    double now() { return tw.world().time() - start; }
    void step() {
        tw.frames(1);
        samples.push_back({now(), image->color.a, fader->fadeComplete});
    }
    // Makes the requests at their times and runs until `seconds` after the first.
    void run(std::vector<Request> requests, double seconds) {
        start = tw.world().time();
        while (now() < seconds - 1e-9) {
            for (const Request& r : requests)
                if (std::fabs(now() - r.at) < kFrame / 2) fader->FadeMe(r.hold);
            step();
        }
    }

    const Sample& at(double t) const {
        for (const Sample& s : samples)
            if (s.t >= t - 1e-9) return s;
        return samples.back();
    }
    // The first time at which the test holds.
    template <class F> std::optional<double> first(F test) const {
        for (const Sample& s : samples)
            if (test(s)) return s.t;
        return std::nullopt;
    }
    // The first time after which the alpha stays 0 to the end of the run.
    std::optional<double> clearFor(double from) const {
        std::optional<double> since;
        for (const Sample& s : samples) {
            if (s.t < from - 1e-9) continue;
            if (!clear(s.alpha))
                since.reset();
            else if (!since)
                since = s.t;
        }
        return since;
    }
    // The last time fadeComplete turned true.
    std::optional<double> lastCompletion() const {
        std::optional<double> when;
        for (size_t i = 1; i < samples.size(); ++i)
            if (samples[i].complete && !samples[i - 1].complete) when = samples[i].t;
        return when;
    }
};

TEST_F(FaderTest, FadeMeCoversTheScreenAfterASecondHoldsItAndClearsItOverTwo) {
    struct Case {
        float hold;
        double clearingAt, clearAt;
    };
    for (Case c : {Case{1, 2, 4}, Case{0.5f, 1.5, 3.5}, Case{0, 1, 3}}) {
        SCOPED_TRACE(::testing::Message() << "hold " << c.hold);
        samples.clear();
        fader->FadeMe(c.hold);
        EXPECT_FLOAT_EQ(image->color.a, 0) << "the call returns at once";
        EXPECT_FALSE(fader->fadeComplete);
        run({}, c.clearAt + 1);

        EXPECT_NEAR(first([](auto& s) { return covered(s.alpha); }).value_or(-1), 1, kSlack);
        EXPECT_NEAR(first([](auto& s) { return s.complete; }).value_or(-1), c.clearingAt, kSlack);
        EXPECT_NEAR(clearFor(1).value_or(-1), c.clearAt, kSlack);
        // Covered all through the hold.
        for (double t = 1 + kSlack; t < c.clearingAt - kSlack; t += kFrame)
            EXPECT_TRUE(covered(at(t).alpha)) << "at " << t;
        EXPECT_EQ(tw.world().tweenRunner().playingCount(), 0u);
        EXPECT_FALSE(fader->isInvoking("FadeOut"));
    }
}

TEST_F(FaderTest, AlphaAndCompletionAlongAFadeWithAOneSecondHold) {
    fader->FadeMe(1);
    run({}, 5);
    // Ease out: three quarters of the way at half the time.
    struct Expected {
        double t;
        float alpha;
        bool complete;
    };
    const Expected table[] = {
        {0.5, 0.75f, false},   {1, 1, false},    {1.5, 1, false}, {2 - kSlack, 1, false},
        {2 + kSlack, 1, true}, {3, 0.25f, true}, {4, 0, true},    {5, 0, true},
    };
    // Two frames of the out-quad ease move the alpha by less than this.
    constexpr float kAlphaSlack = 0.04f;
    for (const Expected& e : table) {
        EXPECT_NEAR(at(e.t).alpha, e.alpha, kAlphaSlack) << "at " << e.t;
        EXPECT_EQ(at(e.t).complete, e.complete) << "at " << e.t;
    }
}

TEST_F(FaderTest, OverlappingRequests) {
    struct Case {
        const char* what;
        std::vector<Request> requests;
        double coveredFrom, coveredUntil; // the screen stays covered all through
        double completedAt;               // fadeComplete turns true for the last time
        double clearAt;
    };
    const Case cases[] = {
        // The newer rise, from where the first had got to, covers the screen at 1.5 s; the first
        // rise's end at 1 s schedules a clearing after the hold then in force (0.5 s), which sets
        // fadeComplete at 1.5 s, and the screen clears after the second hold, from 2 s.
        {"during the rise", {{0, 1}, {0.5, 0.5f}}, 1.5, 2, 1.5, 4},
        // The second rise keeps the screen covered, and so does its hold; the second request's
        // clearing runs from 3.5 s to 5.5 s, and the first one's, due at 4 s, changes nothing.
        {"while covered", {{0, 3}, {1.5, 1}}, 1, 3.5, 3.5, 5.5},
        // The screen covers again from where the clearing had taken it and stays covered for the
        // whole hold: the first clearing does not carry on under it.
        {"during the clearing", {{0, 1}, {2.5, 1}}, 3.5, 4.5, 4.5, 6.5},
        // The first request's clearing is due at 2 s, under the second rise: it runs at its time
        // and fadeComplete turns true then, but the screen stays covered from 1 s until the
        // second hold ends at 3.5 s.
        {"during the hold", {{0, 1}, {1.5, 1}}, 1, 3.5, 2, 5.5},
        // A shorter later hold ends the fade sooner than the first request's would have.
        {"a shorter hold while covered", {{0, 5}, {1.5, 0.1f}}, 1, 2.6, 2.6, 4.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples.clear();
        run(c.requests, c.clearAt + 2); // past every scheduled clearing (6 s at the latest)
        for (double t = c.coveredFrom + kSlack; t < c.coveredUntil - kSlack; t += kFrame)
            EXPECT_TRUE(covered(at(t).alpha)) << "at " << t << ": " << at(t).alpha;
        EXPECT_TRUE(covered(at(c.coveredFrom).alpha));
        EXPECT_NEAR(lastCompletion().value_or(-1), c.completedAt, kSlack);
        EXPECT_NEAR(clearFor(c.coveredFrom).value_or(-1), c.clearAt, kSlack);
        EXPECT_EQ(tw.world().tweenRunner().playingCount(), 0u);
        EXPECT_FALSE(fader->isInvoking("FadeOut"));
    }
}

TEST_F(FaderTest, APauseHaltsTheFadeWhereItIs) {
    fader->FadeMe(1);
    start = tw.world().time();
    auto runFor = [&](double seconds) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) step();
    };
    runFor(0.5);
    float rising = image->color.a;
    tw.world().setTimeScale(0); // paused during the rise
    runFor(2);
    EXPECT_FLOAT_EQ(image->color.a, rising);
    tw.world().setTimeScale(1);
    runFor(1);
    EXPECT_TRUE(covered(image->color.a));
    tw.world().setTimeScale(0); // paused during the hold: the clearing waits too
    runFor(2);
    EXPECT_TRUE(covered(image->color.a));
    EXPECT_FALSE(fader->fadeComplete);
    tw.world().setTimeScale(1);
    runFor(3);

    // In scaled time the fade kept its timings.
    EXPECT_NEAR(first([](auto& s) { return covered(s.alpha); }).value_or(-1), 1, kSlack);
    EXPECT_NEAR(first([](auto& s) { return s.complete; }).value_or(-1), 2, kSlack);
    EXPECT_NEAR(clearFor(1).value_or(-1), 4, kSlack);
}

TEST_F(FaderTest, ARequestBeforeTheFadersFirstFrameTakesTheImageThen) {
    TestWorld fresh{{{"Scene", kFadeScene}}, WorldOptions{kFrame}};
    fresh.with<Fader2>().start("Scene"); // created, first frame not yet run
    ASSERT_NE(Fader2::Instance, nullptr);
    Fader2::Instance->FadeMe(1);
    fresh.frames(60);
    EXPECT_TRUE(covered(fresh.component<Image>("Canvas/Fade").color.a));
    fresh.frames(180);
    EXPECT_TRUE(clear(fresh.component<Image>("Canvas/Fade").color.a));
}

TEST_F(FaderTest, AFaderWithoutAnImageReportsItAndDoesNothing) {
    TestWorld bare{{{"Scene", R"({"objects": [{"name": "Fade", "components": [
        {"type": "Fader2"}]}]})"}}};
    bare.with<Fader2>().start("Scene");
    bare.frames(1);
    Fader2::Instance->FadeMe(1);
    bare.frames(300);
    auto& lines = bare.world().logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Fader2 on Fade has no Image"), std::string::npos) << lines.back();
}

TEST_F(FaderTest, InstanceIsTheLatestFaderAndNeverOutlivesIt) {
    EXPECT_EQ(fader, &tw.component<Fader2>("Canvas/Fade"));
    tw.world().loadScene("Empty");
    tw.frames(1);
    EXPECT_EQ(Fader2::Instance, nullptr) << "the fader went with its scene";

    // Of two faders the later one is the instance; the earlier one going leaves it in place.
    TestWorld two{{{"Scene", R"({"objects": [
        {"name": "A", "components": [{"type": "Image"}, {"type": "Fader2"}]},
        {"name": "B", "components": [{"type": "Image"}, {"type": "Fader2"}]}]})"}}};
    two.with<Fader2>().start("Scene");
    Fader2* later = &two.component<Fader2>("B");
    EXPECT_EQ(Fader2::Instance, later);
    two.world().destroy(two.object("A"));
    two.frames(1);
    EXPECT_EQ(Fader2::Instance, later);
}

} // namespace
} // namespace lifesim::test
