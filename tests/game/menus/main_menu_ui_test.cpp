// The main menu: the banner and the remove-ads button, the click sound, the links and the
// delayed quit.
#include "game/menus/main_menu_ui.h"
#include "game/menus/menu_world.h"
#include "platform/ui/button.h"

namespace lifesim::test {
namespace {

using Kind = TraceEvent::Kind;

// Builds a button whose click calls the named operation on Canvas, so the tests go through the
// scene's bindings rather than calling the menu directly.
std::string button(const std::string& name, const std::string& operation, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Button", "onClick": [
               {"target": "Canvas", "component": "MainMenuUI", "operation": ")" +
           operation + R"("}]}]})";
}

// RemoveAds starts active and Exit inactive: a hidden remove-ads button in a test is the menu's
// doing, and Exit stays hidden unless something opens it.
const std::string kMenu = R"({"objects": [{"name": "Canvas", "components": [{"type": "MainMenuUI",
    "BtnClickClip": "Click", "ExitPanel": "Canvas/Exit", "removeadBtn": "Canvas/RemoveAds"}],
    "children": [)" + button("Play", "btn_Play") +
                          "," + button("RemoveAds", "btn_RemoveAds") + "," +
                          button("More", "btn_More_Fun") + "," + button("Rate", "btn_rate_Now") +
                          "," + button("Quit", "QuitFunction") + "," +
                          R"({"name": "Exit", "active": false}]}]})";

struct MainMenuTest : ::testing::Test {
    MenuWorld game{{{"MainMenu", kMenu}}};

    // A failed ASSERT leaves only this helper, not the calling test, so the test would run on
    // after a button that could not be pressed.
    void press(const std::string& name) {
        ASSERT_TRUE(game.component<Button>("Canvas/" + name).press()) << name;
    }
};

TEST_F(MainMenuTest, WithAdsShownEveryVisitRequestsOneBannerAndShowsTheRemoveAdsButton) {
    game.open("MainMenu");
    game.frames(2);
    EXPECT_EQ(game.count(Kind::AdRequest, "banner"), 1);
    EXPECT_TRUE(game.active("Canvas/RemoveAds"));
    EXPECT_FALSE(game.active("Canvas/Exit")); // the menu never opens its exit panel itself

    game.world().loadScene("LevelSelection");
    game.frames(2);
    game.world().loadScene("MainMenu");
    game.frames(2);
    // The count covers both visits: one request from the first and one from the second.
    EXPECT_EQ(game.count(Kind::AdRequest, "banner"), 2);
}

TEST_F(MainMenuTest, TheBannerGoesWhenThePlayerLeavesTheMenu) {
    game.open("MainMenu");
    game.frames(3);
    ASSERT_EQ(game.ads.visibleBanners().size(), 1u);
    press("Play");
    game.frames(1);
    EXPECT_EQ(game.world().activeSceneName(), "LevelSelection");
    EXPECT_TRUE(game.ads.visibleBanners().empty());
    // Back on the menu: one new banner, and only one.
    game.world().loadScene("MainMenu");
    game.frames(3);
    EXPECT_EQ(game.ads.visibleBanners().size(), 1u);
}

TEST_F(MainMenuTest, AnyNonZeroRemoveAdsHidesTheButtonAndRequestsNoBanner) {
    // -3 shows that the flag is tested against 0, not for being 1 or positive.
    for (int removeAds : {1, -3}) {
        SCOPED_TRACE(removeAds);
        // The flag must be in the store before the menu opens, so each value gets a world of its
        // own.
        MenuWorld removed{{{"MainMenu", kMenu}}};
        removed.store.setInt("removeads", removeAds);
        removed.open("MainMenu");
        removed.frames(2);
        EXPECT_FALSE(removed.active("Canvas/RemoveAds"));
        EXPECT_EQ(removed.count(Kind::AdRequest, "banner"), 0);
    }
}

TEST_F(MainMenuTest, OpeningTurnsTheAudioPauseOffAndTheTimeScaleToOne) {
    game.open("MainMenu", false);
    game.world().setAudioPaused(true); // as a completed level leaves them
    game.world().setTimeScale(0);
    // Audio pause and time scale belong to the world, not the scene, so they would last into the
    // menu unless opening it reset them.
    ASSERT_TRUE(game.world().loadSceneNow("MainMenu"));
    game.frames(1);
    EXPECT_FALSE(game.world().audioPaused());
    EXPECT_EQ(game.world().timeScale(), 1);
}

TEST_F(MainMenuTest, EveryButtonButRatePlaysTheClick) {
    struct Case {
        const char* button;
        bool clicks;
        const char* opens; // the link it opens, if any
    };
    const Case cases[] = {
        {"Play", true, nullptr},
        {"RemoveAds", true, nullptr},
        {"More", true, "https://example.com/more"},
        {"Rate", false, "https://store.example.com/store/apps/details?id=com.lifesim.game"},
        {"Quit", true, nullptr},
    };
    // Pressed a frame after the menu opened, and at once: as the menu appears, coming from a
    // completed level that paused the audio.
    for (bool atOnce : {false, true}) {
        // The played clips and opened links are compared as whole lists, so each case starts a new
        // world; a click left over from an earlier case would break the match.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (atOnce ? ", at once" : ""));
            MenuWorld menu{{{"MainMenu", kMenu}}};
            menu.open("MainMenu");
            if (atOnce) {
                menu.world().setAudioPaused(true);
                // The press follows with no frame in between, so the click depends on what loading
                // the scene has already set up, not on the menu's first frame.
                ASSERT_TRUE(menu.world().loadSceneNow("MainMenu"));
            } else {
                menu.frames(1);
            }
            ASSERT_TRUE(menu.component<Button>(std::string("Canvas/") + c.button).press());
            EXPECT_EQ(menu.world().playedClips(),
                      c.clicks ? std::vector<std::string>{"Click"} : std::vector<std::string>{});
            EXPECT_EQ(menu.world().openedLinks(),
                      c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        }
    }
}

TEST_F(MainMenuTest, PlayLoadsTheLevelSelection) {
    game.open("MainMenu", false);
    game.frames(1);
    press("Play");
    game.frames(1);
    EXPECT_EQ(game.world().activeSceneName(), "LevelSelection");
}

TEST_F(MainMenuTest, OnlyRemoveAdsFunctoinRemovesAdsAndTheMenuFollowsAtOnce) {
    game.open("MainMenu");
    game.frames(1);
    press("RemoveAds");
    // The button's own operation plays the click but stores nothing; the flag is set by the call
    // below.
    EXPECT_FALSE(game.store.hasKey("removeads"));

    // Called directly because no button in this scene is bound to it.
    game.component<MainMenuUI>("Canvas").removeAdsFunctoin();
    EXPECT_EQ(game.store.flushedValues().at("removeads"), 1); // saved at once
    EXPECT_EQ(game.world().playedClips().size(), 1u);         // the button's click, no other
    // The menu sees the flag in its next frame: the button and the banner go on this visit.
    game.frames(1);
    EXPECT_FALSE(game.active("Canvas/RemoveAds"));
    EXPECT_TRUE(game.ads.visibleBanners().empty());

    game.world().loadScene("MainMenu");
    game.frames(2);
    EXPECT_FALSE(game.active("Canvas/RemoveAds"));
    EXPECT_EQ(game.count(Kind::AdRequest, "banner"), 1); // the first visit's only
}

TEST_F(MainMenuTest, QuitEndsTheGameTwoSecondsAfterTheFirstPress) {
    game.open("MainMenu", false);
    game.frames(1);
    // Taken before the first press: the expected quit time and the 5 s limit of the loop below
    // both count from it. The limit makes a quit that never comes fail the test instead of hanging
    // it.
    const double pressedAt = game.world().time();
    press("Quit");
    game.run(0.5);
    press("Quit"); // a second sequence; the first one still decides
    while (!game.world().quitRequested() && game.world().time() < pressedAt + 5) game.frames(1);
    // The second press at 0.5 s would end at 2.5 s, far outside the tolerance, so the quit at 2 s
    // belongs to the first.
    EXPECT_NEAR(game.world().time() - pressedAt, 2, 1e-6);
}

TEST_F(MainMenuTest, LeavingTheMenuWithinTheTwoSecondsDoesNotQuit) {
    game.open("MainMenu", false);
    game.frames(1);
    press("Quit");
    game.run(1);
    game.world().loadScene("LevelSelection");
    // 1 s on the menu plus 3 s away is 4 s, well past the 2 s at which the quit would have come.
    game.run(3);
    EXPECT_FALSE(game.world().quitRequested());
}

} // namespace
} // namespace lifesim::test
