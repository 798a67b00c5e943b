// GameManager: the unlock rule, level complete and game over excluding each other, the
// interstitials and the audio pause, pause and the buttons that leave the level, the instruction
// line, the bought villa assets and the newspaper pick-up.
#include "game/gameplay/game_manager.h"
#include "gameplay_world.h"
#include "platform/animator.h"
#include "platform/minimap.h"
#include "platform/ui/button.h"
#include "support/trigger_events.h"

namespace lifesim::test {
namespace {

// Five levels. The manager is not given the level loader: it finds it on its first frame.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdmobMediation", "admobInterstitialID": "i",
                                  "AdmobLoadingID": "l"}]},
  {"name": "GameManager", "components": [{"type": "GameManager",
     "pnLevelComplete": "Canvas/LevelComplete", "pnGamePlay": "Canvas/GamePlay",
     "pnGameOver": "Canvas/GameOver", "pnPause": "Canvas/Pause",
     "nextButton": "Canvas/LevelComplete/Next", "InstText": "Canvas/Instruction/Text",
     "BlMiniMapObj": "MiniMap", "PlayerObj": "Boy",
     "AssetShown": ["Assets/A0", "Assets/A1", "Assets/A2", "Assets/A3"],
     "BoyController": "Boy", "New_paper": "Boy/Paper", "Gr_Paper": "GroundPaper"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager",
     "Levels": ["L1", "L2", "L3", "L4", "L5"]}]},
  {"name": "L1", "active": false}, {"name": "L2", "active": false},
  {"name": "L3", "active": false}, {"name": "L4", "active": false},
  {"name": "L5", "active": false},
  {"name": "Boy", "components": [{"type": "Animator", "parameters": ["news"]}],
   "children": [{"name": "Paper", "active": false}]},
  {"name": "GroundPaper"},
  {"name": "MiniMap", "components": [{"type": "Minimap"}]},
  {"name": "Assets", "children": [{"name": "A0", "active": false}, {"name": "A1", "active": false},
                                  {"name": "A2", "active": false}, {"name": "A3", "active": false}]},
  {"name": "Canvas", "children": [
    {"name": "GamePlay"},
    {"name": "Pause", "active": false},
    {"name": "LevelComplete", "active": false, "children": [
      {"name": "Next", "components": [{"type": "Button", "onClick": [
        {"target": "GameManager", "component": "GameManager", "operation": "btn_Next"}]}]}]},
    {"name": "GameOver", "active": false},
    {"name": "Instruction", "active": false,
     "children": [{"name": "Text", "components": [{"type": "Text", "text": "from the scene"}]}]},
    {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Fader2"}]}
  ]}
]})";

// The manager's scene with its first frame already played, so a test starts with one interstitial
// counted in ads.shown (unless ads are removed), time running and the instruction line empty. A
// test that has to set something up before that frame uses GameplayWorld directly.
struct Level : GameplayWorld {
    // The prefs are in the store before the scene runs, which matters because the first frame
    // already reads some of them, such as the bought assets. Another scene can replace kLevel, but
    // it then has to hold whatever objects the test asks for by path.
    explicit Level(std::map<std::string, int> prefs = {}, const char* scene = kLevel)
        : GameplayWorld(scene, std::move(prefs)) {
        frames(1); // the manager's first frame
    }
    GameManager& manager() { return component<GameManager>("GameManager"); }
    Button& nextButton() { return component<Button>("Canvas/LevelComplete/Next"); }
};

TEST(GameManager, TheFirstFrameStartsTheLevelAfterAPausedOne) {
    // Level would play the first frame inside its constructor. The plain world leaves room to stop
    // the time and pause the audio first, the state a level can inherit from the one before it.
    GameplayWorld level(kLevel);
    level.world().setTimeScale(0);
    level.world().setAudioPaused(true);
    level.frames(1);
    EXPECT_EQ(GameManager::_instance, &level.component<GameManager>("GameManager"));
    EXPECT_EQ(level.world().timeScale(), 1);
    EXPECT_FALSE(level.world().audioPaused());
    // The scene gives this text the words "from the scene", so an empty string shows that the
    // first frame cleared it, even though its parent object is inactive.
    EXPECT_EQ(level.component<Text>("Canvas/Instruction/Text").text, "");
    EXPECT_EQ(level.component<Minimap>("MiniMap").target, &level.object("Boy"));
    // This first interstitial is the base of the later counts: a test expecting 2 means this one
    // and one more.
    EXPECT_EQ(level.ads.shown, 1);
}

TEST(GameManager, CompletingALevelUnlocksTheNextOnlyFromTheHighestUnlocked) {
    // The first two fields are the prefs the level starts with, the level played and the highest
    // one unlocked. The rest are the results expected after LevelComplete and then btn_Next.
    struct Case {
        int level, unlock;
        int unlockAfter;
        bool nextShown;
        int levelAfterNext;
    };
    // Level 3 with 3 unlocked opens 4. Level 2 with 4 unlocked is a replay, so 4 stays, yet next
    // still leads to 3. Level 5 is the last of the five in the scene: nothing more to unlock, no
    // next button, and the level stays 5.
    for (Case c : {Case{3, 3, 4, true, 4}, Case{2, 4, 4, true, 3}, Case{5, 5, 5, false, 5},
                   Case{1, 1, 2, true, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlock " + std::to_string(c.unlock));
        Level level({{"level", c.level}, {"levelUnlock", c.unlock}});
        level.manager().LevelComplete();
        EXPECT_EQ(level.pref("levelUnlock"), c.unlockAfter);
        // The log line carries the new value, for instance levelUnlc4 after level 3, and is
        // expected just when the value changed. The replay of level 2 ends on 4 as well but must
        // not log it.
        EXPECT_EQ(level.logged("levelUnlc" + std::to_string(c.unlockAfter)),
                  c.unlockAfter != c.unlock);
        EXPECT_TRUE(level.active("Canvas/LevelComplete"));
        EXPECT_FALSE(level.active("Canvas/GamePlay"));
        EXPECT_EQ(level.active("Canvas/LevelComplete/Next"), c.nextShown);

        // Called on the manager rather than through the button, because in the last level the
        // button is hidden. This way the manager's own limit is tested too: level 5 must not
        // become 6.
        level.manager().btn_Next();
        EXPECT_EQ(level.pref("level"), c.levelAfterNext);
        // The scene change is carried out by the next frame, not inside btn_Next, so one frame has
        // to run before the active scene is checked.
        level.frames(1);
        EXPECT_EQ(level.world().activeSceneName(), "LoadingScene");
        EXPECT_EQ(GameManager::_instance, nullptr); // it went with its scene
    }
}

TEST(GameManager, TwoPressesOfNextInOneFrameAdvanceOneLevel) {
    Level level({{"level", 1}});
    level.manager().LevelComplete();
    // No frame runs between the two presses, so the scene is still there and the button accepts
    // both. The second must not count again: the level goes from 1 to 2, not to 3.
    EXPECT_TRUE(level.nextButton().press());
    EXPECT_TRUE(level.nextButton().press());
    EXPECT_EQ(level.pref("level"), 2);
}

TEST(GameManager, LevelCompleteTwiceFadesTwiceButCompletesOnce) {
    Level level;
    level.manager().LevelComplete();
    level.run(2.5); // the fade has begun to clear
    ASSERT_TRUE(Fader2::Instance->fadeComplete);
    EXPECT_EQ(level.ads.shown, 2); // the first frame's and the level-complete one

    // The fade is started before the manager checks whether the level is already complete, so a
    // repeated call is visible in fadeComplete but not in the log or the interstitials.
    level.manager().LevelComplete();
    EXPECT_FALSE(Fader2::Instance->fadeComplete); // a new fade has started
    // Longer than the two seconds between completing a level and its interstitial, so a second one
    // would have shown up in the count by now.
    level.run(3);
    // The shorter text is also the beginning of the longer one. Both counts can be 1 because whole
    // lines are compared.
    EXPECT_EQ(level.countLog("Level Complete Fun"), 1);
    EXPECT_EQ(level.countLog("Level Complete"), 1);
    EXPECT_EQ(level.ads.shown, 2);
}

TEST(GameManager, CompletedAndOverExcludeEachOther) {
    {
        SCOPED_TRACE("game over after level complete");
        Level level;
        level.manager().LevelComplete();
        // Two calls give one log line and no panel: the first call is logged although the level is
        // already complete, the second adds nothing. The interstitial count stays at 2, the first
        // frame's and the completion's.
        level.manager().GameOver();
        level.manager().GameOver();
        level.run(3);
        EXPECT_EQ(level.countLog("Game Over Fun"), 1);
        EXPECT_FALSE(level.active("Canvas/GameOver"));
        EXPECT_TRUE(level.active("Canvas/LevelComplete"));
        EXPECT_EQ(level.ads.shown, 2);
    }
    {
        SCOPED_TRACE("level complete after game over");
        // Level 1 with 1 unlocked is a case where a completion that counts would raise the unlock
        // to 2, so the 1 expected below proves that this one did not.
        Level level({{"level", 1}, {"levelUnlock", 1}});
        level.manager().GameOver();
        EXPECT_TRUE(level.active("Canvas/GameOver"));
        EXPECT_FALSE(level.active("Canvas/GamePlay"));
        level.manager().LevelComplete();
        EXPECT_FALSE(Fader2::Instance->fadeComplete); // the fade still plays
        level.run(3);
        // The two lines mark different points. "Level Complete Fun" is logged even when the level
        // is already lost, while "Level Complete" belongs to the part that a lost level skips,
        // along with the unlock and the panel.
        EXPECT_TRUE(level.logged("Level Complete Fun"));
        EXPECT_FALSE(level.logged("Level Complete"));
        EXPECT_EQ(level.pref("levelUnlock"), 1);
        EXPECT_TRUE(level.active("Canvas/GameOver"));
        EXPECT_FALSE(level.active("Canvas/LevelComplete"));
        EXPECT_EQ(level.ads.shown, 2);             // the first frame's and the game-over one
        EXPECT_FALSE(level.world().audioPaused()); // losing does not pause the audio
    }
}

// The level is lost through scene data only: the volume under the town calls GameOver when the
// car ("player") falls into it; an object without one of its tags counts for nothing.
TEST(GameManager, TheVolumeUnderTheTownLosesTheLevelForTheCarButNotForACrate) {
    // Replacing zero characters right after the opening of the object list inserts the new objects
    // in front of the existing ones. The inserted text has to end with a comma, because the Ads
    // object follows it.
    const std::string scene =
        std::string(kLevel).replace(std::string_view(R"({"objects": [)").size(), 0, R"(
  {"name": "FallCatcher", "position": [0, -500, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true},
     {"type": "TriggerCalls", "tags": ["HPlayer", "player"], "onEnter": [
       {"target": "GameManager", "component": "GameManager", "operation": "GameOver"}]}]},
  {"name": "Crate", "components": [{"type": "SphereCollider"}]},
  {"name": "Car", "tag": "player", "components": [{"type": "SphereCollider"}]},)");
    Level level({}, scene.c_str());
    // The crate goes first, while nothing is lost yet. The single log line counted further down
    // can then come from the car alone.
    ASSERT_TRUE(enterVolume(level.object("FallCatcher"), level.object("Crate")));
    EXPECT_FALSE(level.logged("Game Over Fun"));
    EXPECT_FALSE(level.active("Canvas/GameOver"));

    ASSERT_TRUE(enterVolume(level.object("FallCatcher"), level.object("Car")));
    EXPECT_EQ(level.countLog("Game Over Fun"), 1);
    EXPECT_TRUE(level.active("Canvas/GameOver"));
    EXPECT_FALSE(level.active("Canvas/GamePlay"));
}

// The game-over panel says in one line why the level was lost: the reason of the loss that
// counts, not of a later one, and none when the level was complete first. A reason without its
// entry is a configuration error, but the level is lost all the same.
TEST(GameManager, TheGameOverPanelSaysWhyTheLevelWasLost) {
    std::string base = kLevel;
    // Puts text in front of the first place where the anchor occurs. The anchor must be in the
    // scene: if find fails, the insert throws std::out_of_range. Each inserted piece ends with a
    // comma to keep the JSON valid.
    auto insert = [&base](std::string_view before, std::string_view what) {
        base.insert(base.find(before), what);
    };
    insert(R"("BoyController")", R"("GameOverReasonText": "Canvas/Reasons/Reason",
     "GameOverReasons": ["The car left the town", "You fell off the town"], )");
    // The reason's text stands beside the game-over panel, not inside it, under an active parent.
    insert(R"({"name": "Instruction")", R"({"name": "Reasons", "children": [
      {"name": "Reason", "components": [{"type": "Text"}]}]}, )");
    auto reason = [](Level& level) { return level.component<Text>("Canvas/Reasons/Reason").text; };
    {
        Level level({}, base.c_str());
        level.manager().GameOverBecause(0);
        level.manager().GameOverBecause(1); // the walker falls after the car: the car's loss counts
        EXPECT_TRUE(level.active("Canvas/GameOver"));
        EXPECT_EQ(reason(level), "The car left the town");
        EXPECT_EQ(level.countLog("Game Over Fun"), 1);
    }
    {
        Level level({}, base.c_str());
        level.manager().LevelComplete();
        level.manager().GameOverBecause(1);
        EXPECT_EQ(reason(level), "");
        EXPECT_FALSE(level.active("Canvas/GameOver"));
    }
    {
        Level level({}, base.c_str());
        // Two entries make 0 and 1 the valid numbers, so 2 is the first one past the end.
        level.manager().GameOverBecause(2);
        EXPECT_TRUE(level.active("Canvas/GameOver"));
        EXPECT_EQ(reason(level), "");
        EXPECT_TRUE(level.logged(
            "error: GameManager on GameManager has no entry 2 in GameOverReasons (it has 2)"));
    }
}

TEST(GameManager, RemovedAdsLeaveNoInterstitialAtAll) {
    for (int removeAds : {0, 1}) {
        SCOPED_TRACE("removeads " + std::to_string(removeAds));
        // What one occasion adds to the count. The first frame, the pause and the completion make
        // 3 with ads and 0 without, and the multiples below follow from that.
        int each = removeAds ? 0 : 1;
        Level level({{"removeads", removeAds}});
        EXPECT_EQ(level.ads.shown, each); // the level's first frame
        level.manager().btn_pause();
        EXPECT_EQ(level.ads.shown, 2 * each);
        // The wait before the level-complete interstitial does not advance while time is stopped,
        // so without resuming, the third one would not come within the two seconds run below.
        level.manager().btn_resume();
        level.manager().LevelComplete();
        level.run(2);
        EXPECT_EQ(level.ads.shown, 3 * each);
        // The audio pause comes after the same wait but does not depend on the ads: it is expected
        // with removeads 1 as well.
        EXPECT_TRUE(level.world().audioPaused());

        // The first world is already complete, so a game over there would no longer count. The new
        // one brings its own first frame, hence 2 with the loss.
        Level lost({{"removeads", removeAds}});
        lost.manager().GameOver();
        lost.run(2);
        EXPECT_EQ(lost.ads.shown, 2 * each);
    }
}

TEST(GameManager, APauseDuringTheLevelCompleteWaitHoldsTheInterstitialAndTheAudioPause) {
    Level level;
    level.manager().LevelComplete();
    // The wait is two seconds of game time. One second passes here, the ten seconds run during the
    // pause add nothing, and 0.99 after resuming makes 1.99, just short. The last 0.01 completes
    // the two seconds.
    level.run(1);
    level.manager().btn_pause();
    EXPECT_EQ(level.world().timeScale(), 0);
    EXPECT_TRUE(level.active("Canvas/Pause"));
    // Read after btn_pause because the pause asks for an interstitial of its own, which must not
    // be mistaken for the one being held back.
    int shownByPause = level.ads.shown;
    level.run(10);
    EXPECT_EQ(level.ads.shown, shownByPause);
    EXPECT_FALSE(level.world().audioPaused());

    level.manager().btn_resume();
    EXPECT_EQ(level.world().timeScale(), 1);
    EXPECT_TRUE(level.active("Canvas/GamePlay"));
    EXPECT_FALSE(level.active("Canvas/Pause"));
    level.run(0.99);
    EXPECT_EQ(level.ads.shown, shownByPause);
    EXPECT_FALSE(level.world().audioPaused());
    level.run(0.01);
    EXPECT_EQ(level.ads.shown, shownByPause + 1);
    EXPECT_TRUE(level.world().audioPaused());
}

TEST(GameManager, TheMenuButtonRestoresTimeAtOnceAndLeavesHalfASecondLater) {
    Level level;
    level.manager().btn_pause();
    level.manager().btn_MainMenu();
    // Checked before any frame runs, so it is the button call itself that sets the time going
    // again, not the later scene change.
    EXPECT_EQ(level.world().timeScale(), 1);
    level.run(0.49);
    EXPECT_EQ(level.world().activeSceneName(), "GamePlay");
    level.run(0.01);
    EXPECT_EQ(level.world().activeSceneName(), "MainMenu");

    // The first world has moved on to the main menu, so replay needs a level of its own. Its scene
    // change takes a single frame and is not held up by the stopped time.
    Level replay;
    replay.manager().btn_pause();
    replay.manager().btn_Replay();
    replay.frames(1);
    EXPECT_EQ(replay.world().activeSceneName(), "LoadingScene");
    EXPECT_EQ(replay.world().timeScale(), 0); // replay leaves the time scale as it is
}

TEST(GameManager, AMessageShownThreeSecondsAfterAnotherLastsTwoSeconds) {
    Level level;
    level.manager().ShowInstruction("Go to the door");
    EXPECT_TRUE(level.active("Canvas/Instruction"));
    // The line closes five seconds after the first message, and the second does not extend that: 3
    // + 1.99 = 4.99 still shows it, and 0.01 more closes the panel and empties the text.
    level.run(3);
    level.manager().ShowInstruction("Pick up the paper");
    EXPECT_EQ(level.component<Text>("Canvas/Instruction/Text").text, "Pick up the paper");
    level.run(1.99);
    EXPECT_TRUE(level.active("Canvas/Instruction"));
    level.run(0.01);
    EXPECT_FALSE(level.active("Canvas/Instruction"));
    EXPECT_EQ(level.component<Text>("Canvas/Instruction/Text").text, "");
}

TEST(GameManager, TheFirstFrameShowsTheVillaAssetsBought) {
    // The number in the key is the position in AssetShown, counted from 0, so Asset3 stands for
    // A3, the fourth entry. Asset1 holds 2 to show that a value other than 1 leaves its object
    // hidden.
    Level level({{"Asset3", 1}, {"Asset1", 2}});
    EXPECT_FALSE(level.active("Assets/A0"));
    EXPECT_FALSE(level.active("Assets/A1")); // only 1 means bought
    EXPECT_FALSE(level.active("Assets/A2"));
    EXPECT_TRUE(level.active("Assets/A3"));
    EXPECT_EQ(level.countLog("AssetNO1"), 1);
}

// The level loader is needed only to count the levels at the end: a scene without one still shows
// the bought assets and asks for its first interstitial.
TEST(GameManager, WithoutALevelLoaderTheFirstFrameStillShowsAssetsAndAsksForAnAd) {
    // The ads object here sets AdmobLoadingID but no admobInterstitialID, and the first frame's
    // interstitial is still counted. Asset1 again means the second entry, A1.
    Level level({{"Asset1", 1}}, R"({"objects": [
      {"name": "Ads", "components": [{"type": "AdmobMediation", "AdmobLoadingID": "l"}]},
      {"name": "GameManager", "components": [{"type": "GameManager",
         "InstText": "Canvas/Text", "BlMiniMapObj": "MiniMap", "PlayerObj": "Boy",
         "AssetShown": ["Assets/A0", "Assets/A1"]}]},
      {"name": "Boy"},
      {"name": "MiniMap", "components": [{"type": "Minimap"}]},
      {"name": "Assets", "children": [{"name": "A0", "active": false},
                                      {"name": "A1", "active": false}]},
      {"name": "Canvas", "children": [{"name": "Text", "components": [{"type": "Text"}]}]}
    ]})");
    EXPECT_TRUE(level.logged("error: GameManager on GameManager finds no LevelManager in the "
                             "scene, so it cannot count the levels"));
    EXPECT_FALSE(level.active("Assets/A0"));
    EXPECT_TRUE(level.active("Assets/A1"));
    EXPECT_EQ(level.ads.shown, 1);
}

TEST(GameManager, TheNewspaperPickUpCompletesTheLevelFiveSecondsLater) {
    Level level;
    Animator& boy = level.component<Animator>("Boy");
    level.manager().PickButtonFunc();
    EXPECT_TRUE(boy.getBool("news"));
    // The times are checked just before and at each step, counted from the pick-up: the paper
    // changes from the ground to the hand at 1.5 seconds, the "news" animation flag goes off by 4,
    // and the level completes at 5. Changing one run shifts the steps after it.
    level.run(1.49);
    EXPECT_FALSE(level.active("Boy/Paper"));
    level.run(0.01);
    EXPECT_TRUE(level.active("Boy/Paper"));
    EXPECT_FALSE(level.active("GroundPaper"));
    level.run(2.5);
    EXPECT_FALSE(boy.getBool("news"));
    level.run(0.99);
    EXPECT_FALSE(level.logged("Level Complete Fun"));
    level.run(0.01);
    EXPECT_TRUE(level.logged("Level Complete Fun"));
}

// The manager's references unset: every operation stops at the first step that needs one, with a
// line naming it, and the steps before it have taken effect.
TEST(GameManager, AMissingReferenceStopsTheOperationWithALine) {
    // The references left in, together with the fade, let LevelComplete get as far as the panels.
    // Two levels are needed so that there is a next one to unlock, from 1 to 2.
    Level level({}, R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager",
         "InstText": "Canvas/Text", "BlMiniMapObj": "MiniMap", "levelManager": "LevelManager"}]},
      {"name": "LevelManager", "components": [{"type": "LevelManager", "Levels": ["L1", "L2"]}]},
      {"name": "L1", "active": false}, {"name": "L2", "active": false},
      {"name": "MiniMap", "components": [{"type": "Minimap"}]},
      {"name": "Canvas", "children": [
        {"name": "Text", "components": [{"type": "Text"}]},
        {"name": "Fade", "components": [{"type": "Image"}, {"type": "Fader2"}]}]}
    ]})");
    level.manager().LevelComplete();
    EXPECT_EQ(level.pref("levelUnlock"), 2); // the unlock comes before the panels
    EXPECT_TRUE(level.logged("error: GameManager on GameManager has no pnGamePlay set"));
    level.manager().btn_pause();
    // There is no pause panel in this scene, yet the time has stopped: that step comes before the
    // panels are needed.
    EXPECT_EQ(level.world().timeScale(), 0);
    level.manager().PickButtonFunc();
    EXPECT_TRUE(level.logged("error: GameManager on GameManager has no BoyController set"));
    // Clearing the static pointer stands for a scene without a fade. The level is already complete
    // by now, but the call still reaches this error because the fade is needed before that check.
    Fader2::Instance = nullptr;
    level.manager().LevelComplete();
    EXPECT_TRUE(level.logged(
        "error: GameManager on GameManager: the scene has no fade (Fader2), so the level cannot "
        "complete"));
}

} // namespace
} // namespace lifesim::test
