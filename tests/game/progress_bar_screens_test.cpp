// The splash and loading screens: how fast the bar fills and when the next scene is requested.
#include "game/app/loading_scene.h"
#include "game/app/splash_scene.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"

#include <optional>

namespace lifesim::test {
namespace {

// The component under test and the scene it must lead to.
struct Screen {
    const char* type;
    const char* next;
};

// gtest finds this overload by argument-dependent lookup and prints the type's name instead of the
// raw bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.type;
}

std::string screenScene(const std::string& type, const std::string& sliderFields) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": ")" + type +
           R"(", "_Slider": "Canvas/Bar"}], "children": [{"name": "Bar", "components": [
           {"type": "Slider", )" +
           sliderFields + "}]}]}]}";
}

class ProgressBarScreenTest : public ::testing::TestWithParam<Screen> {
protected:
    // Built inside the test rather than with the fixture, because the scene depends on the
    // parameter and on the slider fields of each test.
    std::unique_ptr<TestWorld> tw;
    std::optional<double> changedAt; // scaled time of the first scene change
    std::string changedTo;
    double firstFrameAt = 0;
    std::vector<float> steps; // the bar's values seen between frames, one per step

    // Both target scenes exist in every world, so a screen that picks the wrong one fails on the
    // name in changedTo. The listener is added after start, so entering the first scene is not
    // recorded as a change.
    void open(const std::string& sliderFields) {
        tw = std::make_unique<TestWorld>(
            TestWorld::Scenes{{"Screen", screenScene(GetParam().type, sliderFields)},
                              {"MainMenu", R"({"objects": []})"},
                              {"GamePlay", R"({"objects": []})"}});
        tw->with<SplashScene, LoadingScene>().start("Screen");
        tw->world().addListener([this](const TraceEvent& e) {
            if (e.kind != TraceEvent::Kind::SceneChange || changedAt) return;
            changedAt = e.time;
            changedTo = e.text;
        });
    }

    // Runs up to `seconds` of frames from the screen's first frame, or until the scene changes.
    void run(double seconds) {
        // The pointer is good only while the screen's scene lives, so every read of the bar below
        // comes after a check that no change has happened.
        Slider* bar = &tw->component<Slider>("Canvas/Bar");
        // A second call of run continues from the current frame and leaves firstFrameAt alone.
        if (tw->world().frameCount() == 0) {
            tw->frames(1); // the screen's first frame
            firstFrameAt = tw->world().time();
        }
        // The limit counts frames, not scaled time, so the loop ends even when the time scale is
        // zero. Adding 0.5 rounds to the nearest frame: 5 s gives 300.
        const long long last = tw->world().frameCount() + (long long)(seconds * 60 + 0.5);
        while (!changedAt && tw->world().frameCount() < last) {
            float before = bar->value();
            tw->frames(1);
            if (!changedAt && bar->value() != before) steps.push_back(bar->value());
        }
    }
};

// The bar gains 0.1 every 0.1 s. The ninth step reaches 0.9 and changes the scene within the same
// frame, so run records only the eight before it.
TEST_P(ProgressBarScreenTest, FromZeroTheNinthStepRequestsTheNextSceneAfterPointNineSeconds) {
    open(R"("minValue": 0, "maxValue": 1, "value": 0)");
    run(5);
    ASSERT_TRUE(changedAt) << "the screen never moved on";
    EXPECT_EQ(changedTo, GetParam().next);
    EXPECT_NEAR(*changedAt - firstFrameAt, 0.9, 1e-6);
    // Eight steps were seen on the screen; the eighth, just above 0.8, did not move on.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_FLOAT_EQ(steps.back(), 0.8f);
}

// From 0.5 the steps seen are 0.6, 0.7 and 0.8; the fourth reaches 0.9 after 0.4 s and is not
// recorded.
TEST_P(ProgressBarScreenTest, FromHalfwayTheFourthStepRequestsTheNextScene) {
    open(R"("minValue": 0, "maxValue": 1, "value": 0.5)");
    run(5);
    ASSERT_TRUE(changedAt);
    EXPECT_EQ(changedTo, GetParam().next);
    EXPECT_NEAR(*changedAt - firstFrameAt, 0.4, 1e-6);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_P(ProgressBarScreenTest, ATimeScaleOfZeroFreezesTheBar) {
    open(R"("minValue": 0, "maxValue": 1, "value": 0)");
    tw->world().setTimeScale(0);
    run(10);
    EXPECT_FALSE(changedAt);
    EXPECT_EQ(tw->component<Slider>("Canvas/Bar").value(), 0);

    tw->world().setTimeScale(1);
    // Measured from the moment of resuming: the full 0.9 s is still needed, so the frozen frames
    // earned no progress.
    double resumedAt = tw->world().time();
    run(5);
    ASSERT_TRUE(changedAt);
    EXPECT_NEAR(*changedAt - resumedAt, 0.9, 1e-6);
}

// The slider's maximum holds the value at 0.8, so the 0.9 that moves the screen on is out of
// reach.
TEST_P(ProgressBarScreenTest, ARangeEndingBelowPointNineNeverCompletes) {
    open(R"("minValue": 0, "maxValue": 0.8, "value": 0)");
    run(10);
    EXPECT_FALSE(changedAt);
    EXPECT_FLOAT_EQ(tw->component<Slider>("Canvas/Bar").value(), 0.8f);
}

TEST_P(ProgressBarScreenTest, AMissingBarIsReportedAndTheScreenStays) {
    // Written out here because screenScene always sets _Slider.
    tw = std::make_unique<TestWorld>(TestWorld::Scenes{
        {"Screen", R"({"objects": [{"name": "Canvas", "components": [{"type": ")" +
                       std::string(GetParam().type) + R"("}]}]})"},
        {"MainMenu", R"({"objects": []})"},
        {"GamePlay", R"({"objects": []})"}});
    tw->with<SplashScene, LoadingScene>().start("Screen");
    tw->frames(120);
    EXPECT_EQ(tw->world().activeSceneName(), "Screen");
    // One line after 120 frames: the missing bar is reported once, not every frame.
    ASSERT_EQ(tw->world().logLines().size(), 1u);
    EXPECT_NE(tw->world().logLines()[0].find("has no _Slider set"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressBarScreenTest,
                         ::testing::Values(Screen{"SplashScene", "MainMenu"},
                                           Screen{"LoadingScene", "GamePlay"}),
                         [](const auto& info) { return std::string(info.param.type); });

} // namespace
} // namespace lifesim::test
