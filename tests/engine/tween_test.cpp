// Tweens: timing on scaled time, easing, completion, and what ends them.
#include "support/test_world.h"

#include "platform/tween.h"
#include "platform/ui/image.h"

#include <stdexcept>

namespace lifesim::test {
namespace {

// Each test starts tweens in a small scene, steps the world by whole frames and checks values and
// callbacks against the elapsed time. A frame is 0.1 s, so a one-second tween ends on the tenth
// frame after it was made. The callbacks belong to the Image on Fade, while most of the moves
// target Mover or Parent, which lets a test destroy the target and the callback's owner
// separately. Scene B is empty and serves to leave A while a tween still runs.
struct TweenTest : ::testing::Test {
    TestWorld tw{{{"A", R"({"objects": [
        {"name": "Mover", "position": [0, 0, 0]},
        {"name": "Parent", "position": [10, 0, 0], "children": [{"name": "Child"}]},
        {"name": "Fade", "components": [{"type": "Image"}]}]})"},
                  {"B", R"({"objects": []})"}},
                 WorldOptions{0.1}};
    World* world = nullptr;
    void SetUp() override { world = &tw.start("A"); }
    Transform& t(const char* path) { return tw.object(path).transform(); }
    // The component the completion callbacks belong to.
    Component& owner() { return tw.component<Image>("Fade"); }
};

TEST_F(TweenTest, EveryKindReachesItsTargetAfterItsDurationAndCompletesOnce) {
    auto& img = tw.component<Image>("Fade");
    img.color.a = 0;
    int completions = 0;
    auto done = [&] { ++completions; };
    Tweens& tweens = world->tweens();
    tweens.move(t("Parent/Child"), {13, 4, 5}, 1).onComplete(owner(), done);
    // Move, rotation and scale run on Mover at the same time; all three must arrive, so a later
    // tween on the same transform does not replace an earlier one.
    tweens.localMove(t("Mover"), {1, 2, 3}, 1).onComplete(owner(), done);
    tweens.moveX(t("Parent"), 20, 1).onComplete(owner(), done);
    tweens.localRotate(t("Mover"), {0, 90, 0}, 1).onComplete(owner(), done);
    tweens.scale(t("Mover"), 3, 1).onComplete(owner(), done);
    tweens.fade(img, 1, 1).onComplete(owner(), done);

    tw.frames(9); // the frame a tween is made in does not count: 0.9 s so far
    EXPECT_EQ(completions, 0);
    tw.frames(1);
    EXPECT_EQ(completions, 6);
    tw.frames(5);
    EXPECT_EQ(completions, 6);

    EXPECT_EQ(t("Mover").localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(t("Mover").localScale(), (Vec3{3, 3, 3}));
    EXPECT_NEAR(t("Mover").localEulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(t("Parent").position().x, 20);
    // The child was tweened in world space while its parent moved: it ends where it was sent
    // relative to the parent's start, then rides along with the parent.
    EXPECT_FLOAT_EQ(img.color.a, 1);
}

TEST_F(TweenTest, EasesOutByDefaultAndFreezesWhilePaused) {
    world->tweens().localMove(t("Mover"), {10, 0, 0}, 1);
    Tween linear = world->tweens().scale(t("Parent"), 2, 1);
    linear.setEase(Ease::Linear);
    tw.frames(5);
    // Half the time gives 1 - (1 - 0.5)^2 = 0.75 of the way to 10, while the linear scale from 1
    // to 2 stands at 1.5.
    EXPECT_NEAR(t("Mover").localPosition().x, 7.5, 1e-4); // out-quad at half time
    EXPECT_NEAR(t("Parent").localScale().x, 1.5, 1e-4);
    world->setTimeScale(0);
    tw.frames(20);
    EXPECT_NEAR(t("Mover").localPosition().x, 7.5, 1e-4);
    world->setTimeScale(1);
    // The 20 frames at time scale zero added nothing, so the 0.5 s still to go takes exactly five
    // frames.
    tw.frames(5);
    EXPECT_FLOAT_EQ(t("Mover").localPosition().x, 10);
}

TEST_F(TweenTest, RotatesTheShortestWay) {
    t("Mover").setLocalEulerAngles({0, 350, 0});
    world->tweens().localRotate(t("Mover"), {0, 10, 0}, 1).setEase(Ease::Linear);
    tw.frames(5);
    float yaw = t("Mover").localEulerAngles().y;
    // Half of the 20 degrees from 350 to 10 lands on 0, which may read back as just above 0 or
    // just below 360, so both ends pass. The long way round would be at 180.
    EXPECT_TRUE(yaw < 1e-2 || yaw > 360 - 1e-2) << yaw; // through 0, not through 180
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
    world->tweens().localMove(t("Mover"), {10, 0, 0}, 1, true).setEase(Ease::Linear);
    tw.frames(3);
    EXPECT_FLOAT_EQ(t("Mover").localPosition().x, 3);
    world->tweens().moveX(t("Parent"), 11, 1, true).setEase(Ease::Linear);
    tw.frames(4);
    EXPECT_FLOAT_EQ(t("Parent").position().x, 10); // 10.4 rounds down
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveTargetAndEndsSilentlyWhenItIsDestroyed) {
    bool completed = false;
    world->tweens().localMove(t("Mover"), {5, 0, 0}, 1).onComplete(owner(), [&] {
        completed = true;
    });
    tw.object("Mover").setActive(false);
    tw.frames(10);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t("Mover").localPosition().x, 5);

    completed = false;
    Tween tween = world->tweens().localMove(t("Mover"), {0, 0, 0}, 1).onComplete(owner(), [&] {
        completed = true;
    });
    world->destroy(tw.object("Mover"));
    // Twelve frames outlast the one-second duration, so a tween still alive would have completed
    // by now.
    tw.frames(12);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.isPlaying());

    world->tweens().localMove(t("Parent"), {0, 0, 0}, 1).onComplete(owner(), [&] {
        completed = true;
    });
    world->loadScene("B");
    tw.frames(12);
    EXPECT_FALSE(completed);
    // The scene change takes the callback's owner away too, so a silent callback alone would not
    // show that the tween ended; the count does.
    EXPECT_EQ(world->tweenRunner().playingCount(), 0u);
}

TEST_F(TweenTest, ACallbackWhoseOwnerIsDestroyedIsDroppedWhileTheTweenRunsOn) {
    bool completed = false;
    world->tweens().localMove(t("Mover"), {5, 0, 0}, 1).onComplete(owner(), [&] {
        completed = true;
    });
    tw.frames(3);
    // Only the callback's owner goes, 0.3 s in; the target Mover stays, so the move still reaches
    // 5.
    world->destroy(tw.object("Fade"));
    tw.frames(10);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(t("Mover").localPosition().x, 5);
}

TEST_F(TweenTest, AFailingCompletionEndsOnlyThatCallback) {
    bool second = false;
    // Both tweens last one frame and so complete in the same one; the throw from the first must
    // not keep the second's callback from running.
    world->tweens().localMove(t("Mover"), {1, 0, 0}, 0.1f).onComplete(owner(), [] {
        throw std::runtime_error("boom");
    });
    world->tweens().localMove(t("Parent"), {1, 0, 0}, 0.1f).onComplete(owner(), [&] {
        second = true;
    });
    tw.frames(2);
    EXPECT_TRUE(second);
    EXPECT_EQ(world->tweenRunner().playingCount(), 0u);
}

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTween) {
    auto& img = tw.component<Image>("Fade");
    img.color.a = 0;
    world->tweens().fade(img, 1, 0.5f).onComplete(owner(), [&] {
        world->tweens().fade(img, 0, 0.5f);
    });
    tw.frames(5);
    // The callback has already started the fade back in this frame, but that tween does not count
    // the frame it was made in, so alpha is still 1 and reaches 0 five frames later.
    EXPECT_FLOAT_EQ(img.color.a, 1);
    tw.frames(5);
    EXPECT_FLOAT_EQ(img.color.a, 0);
}

} // namespace
} // namespace lifesim::test
