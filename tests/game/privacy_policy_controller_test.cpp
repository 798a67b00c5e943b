// The privacy consent panel: shown until accepted, skipped unseen afterwards, and what each of its
// buttons stores.
#include "game/app/privacy_policy_controller.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <optional>

namespace lifesim::test {
namespace {

// Each button reaches the controller through its onClick entry, where target, component and
// operation are plain text. They have to match the controller's registered names exactly, and a
// mismatch shows only when the test runs, not when it compiles.
const char* const kConsent = R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Panel", "components": [{"type": "PrivacyPolicyController",
        "PrivacyPolicyLink": "https://example.com/privacy"}],
     "children": [
        {"name": "Continue", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Panel",
            "component": "PrivacyPolicyController", "operation": "OnClickContinueButton"}]}]},
        {"name": "Quit", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Panel",
            "component": "PrivacyPolicyController", "operation": "OnClickQuitButton"}]}]},
        {"name": "Policy", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Panel",
            "component": "PrivacyPolicyController", "operation": "OnClickPrivayButton"}]}]}]}]}]})";

// Kept apart from the gtest fixture so that one test can build several independent runs, each with
// its own store and world.
struct ConsentRun {
    // The consent screen is not first in this build: it moves on by position, not by name.
    TestWorld tw{{{"Before", R"({"objects": []})"},
                  {"Consent", kConsent},
                  {"AfterConsent", R"({"objects": []})"}}};
    // Latches: once true it stays true, so a panel drawn for a single frame still counts after the
    // scene has moved on.
    bool panelDrawn = false; // was the panel active when a frame was drawn?

    World& start() {
        World& world = tw.with<PrivacyPolicyController>().start("Consent");
        // The hook captures this, so the run must stay where it is while its world steps. The
        // panel is looked up anew each frame because it is gone once AfterConsent is loaded, and
        // the null check covers that.
        world.addPhaseHook(FramePhase::EndOfFrame, [this](double) {
            GameObject* panel = tw.world().findObject("Canvas/Panel");
            panelDrawn = panelDrawn || (panel && panel->activeInHierarchy());
        });
        return world;
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void press(const std::string& button) {
        ASSERT_TRUE(tw.component<Button>("Canvas/Panel/" + button).press()) << button;
    }
};

struct ConsentTest : ::testing::Test, ConsentRun {};

TEST_F(ConsentTest, OnlyAStoredOneSkipsThePanelBeforeItIsEverDrawn) {
    const std::optional<int> stored[] = {std::nullopt, 0, 2, -1, 1};
    for (std::optional<int> value : stored) {
        SCOPED_TRACE(value ? std::to_string(*value) : "nothing stored");
        // A fresh run for each value, so neither the stored number nor the panelDrawn latch
        // carries over from the one before.
        ConsentRun run;
        // Stored before start, so the value is already there when the scene comes up.
        if (value) run.tw.store().setInt("PolicyAgreed", *value);
        World& world = run.start();
        run.tw.frames(3);
        // An empty optional compares unequal to 1, so nothing stored counts as not accepted, like
        // 0, 2 and -1.
        bool accepted = value == 1;
        EXPECT_EQ(world.activeSceneName(), accepted ? "AfterConsent" : "Consent");
        EXPECT_EQ(run.panelDrawn, !accepted);
    }
}

TEST_F(ConsentTest, ContinueMovesOnAndRecordsTheAcceptanceWithoutFlushing) {
    World& world = start();
    tw.frames(1);
    press("Continue");
    // Checked before the next frame, while the consent scene is still the active one.
    EXPECT_FALSE(tw.object("Canvas/Panel").activeSelf());
    EXPECT_EQ(tw.store().getInt("PolicyAgreed"), 1);
    EXPECT_FALSE(tw.store().flushedValues().contains("PolicyAgreed"));
    tw.frames(1);
    EXPECT_EQ(world.activeSceneName(), "AfterConsent");
}

TEST_F(ConsentTest, QuitStoresNothing) {
    World& world = start();
    tw.frames(1);
    press("Quit");
    EXPECT_TRUE(world.quitRequested());
    // The store is looked at after the shutdown, so a value written out on the way down would be
    // caught too.
    world.shutdown();
    EXPECT_TRUE(tw.store().flushedValues().empty());
}

TEST_F(ConsentTest, ThePrivacyPolicyOpensAndThePanelStays) {
    World& world = start();
    tw.frames(1);
    press("Policy");
    tw.frames(2);
    EXPECT_EQ(world.openedLinks(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(world.activeSceneName(), "Consent");
    for (const char* button : {"Continue", "Quit", "Policy"})
        EXPECT_TRUE(tw.component<Button>(std::string("Canvas/Panel/") + button).canBePressed());
}

TEST_F(ConsentTest, APolicyButtonWithoutAnAddressOpensNothingAndSaysWhy) {
    World& world = start();
    tw.frames(1);
    tw.component<PrivacyPolicyController>("Canvas/Panel").PrivacyPolicyLink.clear();
    press("Policy");
    EXPECT_TRUE(world.openedLinks().empty());
    // An ASSERT, because back() on an empty log would be undefined.
    ASSERT_FALSE(world.logLines().empty());
    EXPECT_EQ(world.logLines().back(), "error: PrivacyPolicyController on Canvas/Panel has no "
                                       "PrivacyPolicyLink set, so there is no privacy policy to "
                                       "open");
}

} // namespace
} // namespace lifesim::test
