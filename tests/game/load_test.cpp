// Load: the advertising test scene follows 5 s after the first frame, unless the scene was left.
#include "game/app/load.h"
#include "support/test_world.h"

#include <optional>

namespace lifesim::test {
namespace {

struct LoadTest : ::testing::Test {
    TestWorld tw{
        {{"Test", R"({"objects": [{"name": "Loader", "components": [{"type": "Load"}]}]})"},
         {"Other", R"({"objects": []})"},
         {"SampleScene", R"({"objects": []})"}}};
    std::vector<std::pair<std::string, double>> changes; // scene, scaled time
    double firstFrameAt = 0;

    void SetUp() override {
        tw.with<Load>().start("Test");
        tw.world().addListener([this](const TraceEvent& e) {
            if (e.kind == TraceEvent::Kind::SceneChange) changes.emplace_back(e.text, e.time);
        });
        tw.frames(1); // the loader's first frame
        firstFrameAt = tw.world().time();
    }
};

TEST_F(LoadTest, LoadsTheSampleSceneFiveSecondsAfterItsFirstFrame) {
    tw.frames(299);
    EXPECT_TRUE(changes.empty());
    tw.frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, "SampleScene");
    EXPECT_NEAR(changes[0].second - firstFrameAt, 5.0, 1e-6);
}

TEST_F(LoadTest, LeavingTheSceneFirstCancelsTheLoad) {
    tw.frames(120);
    tw.world().loadScene("Other");
    tw.frames(600);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, "Other");
}

} // namespace
} // namespace lifesim::test
