// Stroll: the passer-by walks straight to each point at its speed facing the way it goes, waits
// there and goes on, round to the first; a pause stops it.
#include "game/presentation/stroll.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

TEST(Stroll, WalksToEachPointInTurnFacingItAndWaitsThere) {
    TestWorld tw{{{"Scene", R"({"objects": [{"name": "Walker", "components": [
        {"type": "Stroll", "points": [[4, 0, 0], [4, 0, 2]], "speed": 2, "pause": 1}]}]})"}},
                 WorldOptions{0.1}};
    tw.with<Stroll>().start("Scene");
    Transform& walker = tw.object("Walker").transform();
    tw.frames(10); // 1 s of 2 m a second, towards +X
    EXPECT_NEAR(walker.position().x, 2, 1e-3);
    EXPECT_NEAR(walker.eulerAngles().y, 90, 1e-2);

    tw.world().setTimeScale(0);
    tw.frames(5);
    EXPECT_NEAR(walker.position().x, 2, 1e-3);
    tw.world().setTimeScale(1);

    tw.frames(12); // there, and waiting
    EXPECT_NEAR(walker.position().x, 4, 1e-3);
    EXPECT_NEAR(walker.position().z, 0, 1e-3);
    tw.frames(17); // the wait over, a second leg of 2 m towards +Z
    EXPECT_NEAR(walker.position().z, 2, 1e-3);
    EXPECT_NEAR(walker.eulerAngles().y, 0, 1e-2);
}

} // namespace
} // namespace lifesim::test
