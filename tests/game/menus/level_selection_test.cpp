// The level selection: which levels unlock, what selecting one stores and shows, the typed
// description, and the interstitial on opening.
#include "game/menus/level_selection.h"
#include "game/menus/menu_world.h"

#include <climits>

namespace lifesim::test {
namespace {

using Kind = TraceEvent::Kind;

// Builds the JSON of one level's button, named L1 for 1 and so on, whose click hands its own
// number to btnSelectLevel on Canvas. It starts disabled and with its lock showing, so a test that
// finds it enabled knows the screen unlocked it.
std::string levelButton(int n) {
    std::string name = "L" + std::to_string(n);
    return R"({"name": ")" + name + R"(", "components": [{"type": "Button", "enabled": false,
        "onClick": [{"target": "Canvas", "component": "LevelSelection",
                     "operation": "btnSelectLevel", "argument": )" +
           std::to_string(n) + R"(}]}], "children": [{"name": "lock"}]})";
}

// The same four texts as LevelString in kScreen, in level order, so level n is entry n - 1; change
// both together. The empty second text and the accented last one each serve a test of their own
// below.
const std::vector<std::string> kDescriptions = {"Fetch the paper", "", "Drive on", "Café"};

// Each list is in level order: entry n - 1 of the buttons, the pictures and the texts belongs to
// level n. Next starts inactive, so it only shows once LevelSelection turns it on.
const std::string kScreen = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "LevelSelection",
        "levels": ["Canvas/L1", "Canvas/L2", "Canvas/L3", "Canvas/L4"],
        "LevelsButtons": ["Canvas/L1", "Canvas/L2", "Canvas/L3", "Canvas/L4"],
        "LevelImage": "Canvas/Picture", "Lvl_ins": "Canvas/Description",
        "NextButton": "Canvas/Next", "levelInsC": "Info"}],
     "children": [)" + levelButton(1) +
                            "," + levelButton(2) + "," + levelButton(3) + "," + levelButton(4) +
                            R"(,
        {"name": "Picture", "components": [{"type": "Image"}]},
        {"name": "Description", "components": [{"type": "Text"}]},
        {"name": "Next", "active": false, "components": [{"type": "Button", "onClick": [
            {"target": "Canvas", "component": "LevelSelection", "operation": "btn_Next"}]}]}]},
    {"name": "Info", "components": [{"type": "LevelIns",
        "LevlImag": ["Pic1", "Pic2", "Pic3", "Pic4"],
        "LevelString": ["Fetch the paper", "", "Drive on", "Café"]}]}]})";

// Holds one world that is not opened yet, because a test must put its values in the store before
// the screen reads them. Tests that loop over cases build a MenuWorld for each instead, as one can
// be opened only once.
struct LevelSelectionTest : ::testing::Test {
    MenuWorld game{{{"LevelSelection", kScreen}}};

    // Calls made through this skip the button, so they reach a level whose button is disabled.
    LevelSelection& screen() { return game.component<LevelSelection>("Canvas"); }
    std::string description() { return game.component<Text>("Canvas/Description").text; }
    std::string picture() { return game.component<Image>("Canvas/Picture").sprite; }
    // Long enough for any description here to be typed out.
    void typeOut() { game.frames(20); }
};

TEST_F(LevelSelectionTest, LevelsUpToTheStoredUnlockBecomeSelectable) {
    struct Case {
        std::optional<int> stored; // none: a fresh save
        int unlocked;
    };
    // A fresh save counts as 1 unlocked level. A stored 15 unlocks just the 4 there are, while 0
    // and INT_MIN unlock none.
    const Case cases[] = {{std::nullopt, 1}, {3, 3}, {15, 4}, {0, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "fresh");
        MenuWorld menu{{{"LevelSelection", kScreen}}};
        if (c.stored) menu.store.setInt("levelUnlock", *c.stored);
        menu.open("LevelSelection", false);
        // Slowed on purpose, so that the check for a scale of 1 below shows the screen restored
        // it.
        menu.world().setTimeScale(0.3f);
        menu.frames(1);
        for (int k = 0; k < 4; ++k) {
            std::string button = "Canvas/L" + std::to_string(k + 1);
            // k counts from 0 and the names from 1: with 3 unlocked, k = 0 to 2 enables L1 to L3,
            // and k = 3 leaves L4 disabled with its lock showing.
            EXPECT_EQ(menu.component<Button>(button).enabled(), k < c.unlocked) << button;
            EXPECT_EQ(menu.active(button + "/lock"), k >= c.unlocked) << button;
        }
        // Opening shows level 1, so Next appears as soon as that one level is unlocked.
        EXPECT_EQ(menu.active("Canvas/Next"), c.unlocked > 0);
        EXPECT_EQ(menu.world().timeScale(), 1);
        const auto& logs = menu.world().logLines();
        ASSERT_GE(logs.size(), 2u);
        EXPECT_EQ(logs[0], "levelLength4");
        // The log carries the stored number as it is, not cut to the number of levels: 15 gives
        // "levelUnlc15".
        EXPECT_EQ(logs[1], "levelUnlc" + std::to_string(c.stored.value_or(1)));
    }
}

TEST_F(LevelSelectionTest, OpeningShowsLevelOneAndNextKeepsTheStoredLevel) {
    // A number beyond the four levels, so it cannot be mistaken for one that opening the screen
    // wrote.
    game.store.setInt("level", 5);
    game.open("LevelSelection", false);
    game.frames(1);
    typeOut();
    EXPECT_EQ(picture(), "Pic1");
    EXPECT_EQ(description(), kDescriptions[0]);

    ASSERT_TRUE(game.component<Button>("Canvas/Next").press());
    game.frames(1);
    EXPECT_EQ(game.world().activeSceneName(), "PlayerSelection");
    EXPECT_EQ(game.store.getInt("level"), 5);
}

TEST_F(LevelSelectionTest, SelectingALevelStoresItShowsItsPictureAndTypesItsDescription) {
    game.store.setInt("levelUnlock", 3);
    game.open("LevelSelection", false);
    game.frames(1);
    typeOut();

    ASSERT_TRUE(game.component<Button>("Canvas/L3").press());
    // Read from the flushed values with no frame in between: the press itself must both set and
    // flush the level.
    EXPECT_EQ(game.store.flushedValues().at("level"), 3);
    EXPECT_TRUE(game.active("Canvas/Next"));
    EXPECT_EQ(picture(), "Pic3");
    // A letter at once, then one more every 0.01 s wait: a frame each at 60 fps. The label
    // knows the whole text from the start, to lay out its lines where they end.
    EXPECT_EQ(description(), "D");
    EXPECT_EQ(game.component<Text>("Canvas/Description").typingTowards, kDescriptions[2]);
    game.frames(1);
    EXPECT_EQ(description(), "Dr");
    typeOut();
    EXPECT_EQ(description(), kDescriptions[2]);
}

TEST_F(LevelSelectionTest, ALevelAboveTheUnlockIsStoredButHidesTheNextButton) {
    // Its button stays disabled, so only a direct call reaches it; the value is not checked.
    game.store.setInt("levelUnlock", 3);
    game.open("LevelSelection", false);
    game.frames(1);
    screen().btnSelectLevel(4);
    EXPECT_FALSE(game.active("Canvas/Next"));
    EXPECT_EQ(game.store.getInt("level"), 4);
}

// A locked level's lock, pressed, says which level opens it; the stored level stays, and the next
// button goes while the card shows a level that cannot be played.
TEST_F(LevelSelectionTest, ALockedLevelSaysWhichLevelToFinishFirst) {
    struct Case {
        int level;
        std::string message;
    };
    // Level 4 can name the level before it. Level 1 has none before it, so it gets the general
    // message.
    const Case cases[] = {{4, "Finish level 3 first"}, {1, "This level is locked"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MenuWorld menu{{{"LevelSelection", kScreen}}};
        // One below the level asked for, so that level is just locked: 3 for level 4, 0 for level
        // 1.
        menu.store.setInt("levelUnlock", c.level - 1);
        menu.store.setInt("level", 2);
        menu.open("LevelSelection", false);
        menu.frames(1);
        menu.component<LevelSelection>("Canvas").btnLockedLevel(c.level);
        // Both messages are 20 characters long, so 40 frames leave room even at a letter a frame.
        menu.frames(40);
        EXPECT_EQ(menu.component<Text>("Canvas/Description").text, c.message);
        EXPECT_EQ(menu.component<Image>("Canvas/Picture").sprite, "Pic" + std::to_string(c.level));
        EXPECT_FALSE(menu.active("Canvas/Next"));
        EXPECT_EQ(menu.store.getInt("level"), 2);
    }
}

TEST_F(LevelSelectionTest, AnEmptyDescriptionTypesNothing) {
    game.store.setInt("levelUnlock", 4);
    game.open("LevelSelection", false);
    game.frames(1);
    // Level 1's text is still being typed here, so the empty label also shows that its letters
    // were cleared and no more arrive.
    screen().btnSelectLevel(2);
    EXPECT_EQ(description(), "");
    typeOut();
    EXPECT_EQ(description(), "");
}

TEST_F(LevelSelectionTest, ASecondSelectionReplacesTheDescriptionBeingTyped) {
    game.store.setInt("levelUnlock", 4);
    game.open("LevelSelection", false);
    game.frames(3); // level 1's description is half typed
    screen().btnSelectLevel(3);
    game.frames(2);
    // This is the second typing cut short. Had either earlier one gone on, its letters would be
    // mixed into the final text.
    screen().btnSelectLevel(1);
    typeOut();
    EXPECT_EQ(description(), kDescriptions[0]);
}

TEST_F(LevelSelectionTest, TypingAppendsWholeCharacters) {
    game.store.setInt("levelUnlock", 4);
    game.open("LevelSelection", false);
    game.frames(1);
    screen().btnSelectLevel(4);
    std::vector<std::string> seen = {description()};
    for (int i = 0; i < 4; ++i) {
        game.frames(1);
        if (description() != seen.back()) seen.push_back(description());
    }
    // In UTF-8 the "é" takes two bytes, so typing byte by byte would show a broken character
    // between "Caf" and "Café".
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "Ca", "Caf", "Café"}));
}

TEST_F(LevelSelectionTest, ALevelNumberWithoutAnEntryChangesNothingAndSaysWhy) {
    // The numbers on either side of the valid 1 to 4, and INT_MIN, from which 1 cannot be
    // subtracted without overflow.
    for (int level : {0, -1, INT_MIN, 5}) {
        SCOPED_TRACE(level);
        MenuWorld menu{{{"LevelSelection", kScreen}}};
        menu.store.setInt("level", 2);
        menu.open("LevelSelection", false);
        menu.frames(1);
        menu.component<LevelSelection>("Canvas").btnSelectLevel(level);
        menu.frames(5);
        EXPECT_EQ(menu.store.getInt("level"), 2);
        // Opening had set level 1's description typing, so an empty label means the call ended
        // that typing; the stored level is what stays.
        EXPECT_EQ(menu.component<Text>("Canvas/Description").text, "");
        ASSERT_EQ(menu.errors().size(), 1u);
        EXPECT_NE(menu.errors()[0].find("LevelSelection on Canvas has no picture for level"),
                  std::string::npos);
    }
}

// Four pictures but two descriptions: levels 3 and 4 have a picture and no text.
const std::string kShortTexts = [] {
    // Runs during static initialisation and copies kScreen, which must therefore stay defined
    // above it in this file.
    std::string screen = kScreen;
    const std::string texts = R"("LevelString": ["Fetch the paper", "", "Drive on", "Café"])";
    // The searched text must match kScreen to the letter: otherwise find gives npos and replace
    // throws before any test runs. The list becomes empty, so none of the four levels has a
    // description.
    screen.replace(screen.find(texts), texts.size(), R"("LevelString": [])");
    return screen;
}();

TEST_F(LevelSelectionTest, ALevelWithAPictureButNoDescriptionIsStillShownAndStored) {
    // No description at all, so level 1 has none either: the set-up still unlocks the buttons.
    MenuWorld menu{{{"LevelSelection", kShortTexts}}};
    menu.store.setInt("levelUnlock", 3);
    menu.open("LevelSelection", false);
    menu.frames(3);
    EXPECT_TRUE(menu.component<Button>("Canvas/L3").enabled());
    EXPECT_FALSE(menu.active("Canvas/L3/lock"));
    EXPECT_TRUE(menu.active("Canvas/Next"));
    EXPECT_EQ(menu.component<Image>("Canvas/Picture").sprite, "Pic1");

    menu.component<LevelSelection>("Canvas").btnSelectLevel(3);
    menu.frames(5);
    EXPECT_EQ(menu.store.getInt("level"), 3);
    EXPECT_EQ(menu.component<Image>("Canvas/Picture").sprite, "Pic3");
    EXPECT_EQ(menu.component<Text>("Canvas/Description").text, "");
    // Only the typing ended, each time with its line.
    ASSERT_EQ(menu.errors().size(), 2u);
    EXPECT_NE(menu.errors()[0].find("LevelSelection on Canvas has no description for level 1"),
              std::string::npos)
        << menu.errors()[0];
    EXPECT_NE(menu.errors()[1].find("has no description for level 3"), std::string::npos);
}

TEST_F(LevelSelectionTest, OpeningShowsAnInterstitialUnlessAdsAreRemoved) {
    for (int removeAds : {0, 1}) {
        SCOPED_TRACE(removeAds);
        MenuWorld menu{{{"LevelSelection", kScreen}}};
        // Set before open, which starts the ads manager as well as the screen.
        menu.store.setInt("removeads", removeAds);
        menu.open("LevelSelection");
        menu.frames(3);
        // open clears the recorded events once the ads have loaded, so the count covers this
        // screen alone.
        EXPECT_EQ(menu.count(Kind::AdShown, "interstitial"), removeAds ? 0 : 1);
    }
}

} // namespace
} // namespace lifesim::test
