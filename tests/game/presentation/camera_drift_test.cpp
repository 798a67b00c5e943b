// CameraDrift: it stands at the first mark, eases to the next over its seconds and comes back,
// round and round, and a pause holds it where it is.
#include "game/presentation/camera_drift.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

TEST(CameraDrift, GlidesFromMarkToMarkAndBackAgain) {
    TestWorld tw{{{"Scene", R"({"objects": [
        {"name": "Camera", "components": [{"type": "CameraDrift", "seconds": 1,
                                           "marks": ["A", "B"]}]},
        {"name": "A", "position": [0, 5, 0], "rotation": [10, 0, 0]},
        {"name": "B", "position": [10, 5, 0], "rotation": [10, 40, 0]}]})"}},
                 WorldOptions{0.1}};
    tw.with<CameraDrift>().start("Scene");
    Transform& camera = tw.object("Camera").transform();
    auto near = [](Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < 1e-3 && std::abs(a.y - b.y) < 1e-3 &&
               std::abs(a.z - b.z) < 1e-3;
    };
    EXPECT_TRUE(near(camera.position(), {0, 5, 0}));
    EXPECT_NEAR(camera.eulerAngles().x, 10, 1e-3);

    tw.frames(5); // half way, easing in and out: the middle
    EXPECT_NEAR(camera.position().x, 5, 1e-3);
    EXPECT_NEAR(camera.eulerAngles().y, 20, 1e-2);
    tw.frames(5);
    EXPECT_TRUE(near(camera.position(), {10, 5, 0}));
    EXPECT_NEAR(camera.eulerAngles().y, 40, 1e-2);

    tw.world().setTimeScale(0);
    tw.frames(20);
    EXPECT_TRUE(near(camera.position(), {10, 5, 0}));
    tw.world().setTimeScale(1);
    tw.frames(10); // back at the first
    EXPECT_TRUE(near(camera.position(), {0, 5, 0}));
}

} // namespace
} // namespace lifesim::test
