// The character selection: the outfits and their ownership, the shared material, the coin
// balance and rewarded videos.
#include "game/menus/menu_world.h"
#include "game/menus/player_selection.h"
#include "platform/mesh_renderer.h"

#include <climits>

namespace lifesim::test {
namespace {

// Writes the JSON of a button whose click calls one operation of the PlayerSelection on Canvas.
// Both names are pasted in unescaped, so they must not contain quotes or backslashes. An inactive
// button is in the scene but hidden until the screen turns it on.
std::string button(const std::string& name, const std::string& operation, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Button", "onClick": [
               {"target": "Canvas", "component": "PlayerSelection", "operation": ")" +
           operation + R"("}]}]})";
}

// AllTex and Cars run in parallel: index 0 is outfit 0's texture and model, index 1 outfit 1's.
// Buy is written out because button() cannot give it the child label that shows the price. The
// coin text starts as "?" so that a balance written by the screen can be told from the scene's own
// text, and Message starts at x = -442, where the slide must also end.
const std::string kScreen = R"({"objects": [{"name": "Canvas",
    "components": [{"type": "PlayerSelection", "PlayButtons": "Canvas/Play",
        "InsText": "Canvas/Message", "Nextbtn": "Canvas/Next", "Prevbtn": "Canvas/Prev",
        "RewrdBtn": "Canvas/Reward", "PlayerMainMatUpper": "Upper", "Coins": "Canvas/Coins",
        "AllTex": ["Outfit0", "Outfit1"], "Cars": ["Canvas/Car0", "Canvas/Car1"],
        "BuyBtn": "Canvas/Buy", "BuyBtnText": "Canvas/Buy/Label", "BuyPrice": 700}],
    "children": [)" + button("Play", "PlayGame") +
                            "," + button("Reward", "RewardBtnFunc", false) + "," +
                            R"({"name": "Buy", "active": false, "components": [{"type": "Button",
        "onClick": [{"target": "Canvas", "component": "PlayerSelection",
                     "operation": "BuyOutfit"}]}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]},)" +
                            button("Next", "Next") + "," + button("Prev", "Previus") + R"(,
        {"name": "Coins", "components": [{"type": "Text", "text": "?"}]},
        {"name": "Message", "position": [-442, 0, 0],
         "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
        {"name": "Car0"}, {"name": "Car1", "active": false}]}]})";

// The renderer names the same material, "Upper", as the selection screen does, so it shows
// whichever texture was last put on that material.
const std::string kLaterScene = R"({"objects": [{"name": "Player",
    "components": [{"type": "MeshRenderer", "mesh": "Player", "material": "Upper"}]}]})";

struct PlayerSelectionTest : ::testing::Test {
    // Built anew for each test but not opened, so a test can fill the store before the screen
    // reads it. Tests that go through several saves build another MenuWorld for each case and
    // leave this one unopened, because every MenuWorld resets the ads manager's static state when
    // it is built and when it is destroyed.
    MenuWorld game{{{"PlayerSelection", kScreen}, {"GamePlay", kLaterScene}}};

    PlayerSelection& screen() { return game.component<PlayerSelection>("Canvas"); }
    std::string outfitTexture() {
        Material* upper = static_cast<Material*>(game.world().assets().find("Material", "Upper"));
        // The assets file gives the material no texture, so "none" means that the screen has not
        // dressed it yet.
        return upper->mainTexture ? upper->mainTexture->name : "none";
    }
    std::string message() { return game.component<Text>("Canvas/Message/Label").text; }
    float panelX() { return game.object("Canvas/Message").transform().position().x; }
    std::string coinLabel() { return game.component<Text>("Canvas/Coins").text; }
};

TEST_F(PlayerSelectionTest, AFreshSaveOpensOnOutfitZeroWithNoCoins) {
    // Starts from the other outfit, so the 0 expected at the end can only come from the screen
    // having written it.
    game.store.setInt("PlayerMesh", 1);
    game.open("PlayerSelection", false);
    game.frames(1);
    EXPECT_EQ(coinLabel(), "0");
    EXPECT_EQ(outfitTexture(), "Outfit0");
    EXPECT_TRUE(game.active("Canvas/Play"));
    EXPECT_FALSE(game.active("Canvas/Reward"));
    EXPECT_TRUE(game.active("Canvas/Car0"));
    EXPECT_FALSE(game.active("Canvas/Car1"));
    // Reads the flushed values and not the current ones: the selection must already be saved, not
    // just set in memory.
    EXPECT_EQ(game.store.flushedValues().at("PlayerMesh"), 0);
    EXPECT_EQ(game.world().logLines(), std::vector<std::string>{"0"});
}

TEST_F(PlayerSelectionTest, NextAndPreviousStepBetweenTheTwoOutfits) {
    struct Case {
        bool next; // Next, else Previus
        int before, after;
        bool nextInteractable, prevInteractable;
    };
    // With two outfits, both directions lead from 0 to 1 and from 1 to 0. They differ in the
    // buttons: arriving at 1 turns off the button that was used, while arriving at 0 leaves both
    // on.
    const Case cases[] = {
        {true, 0, 1, false, true},
        {true, 1, 0, true, true},
        {false, 0, 1, true, false},
        {false, 1, 0, true, true},
    };
    game.open("PlayerSelection", false);
    game.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.next ? "Next" : "Previus") + " from " +
                     std::to_string(c.before));
        // Each case sets its own start and turns both buttons on, so a button found off was turned
        // off by this step and not by the case before.
        screen().next = c.before;
        game.component<Button>("Canvas/Next").interactable = true;
        game.component<Button>("Canvas/Prev").interactable = true;
        // The operations are called directly, so the state of the buttons has no say in whether
        // the step happens.
        c.next ? screen().Next() : screen().Previus();
        EXPECT_EQ(screen().next, c.after);
        EXPECT_EQ(screen().current, c.after);
        EXPECT_EQ(game.component<Button>("Canvas/Next").interactable, c.nextInteractable);
        EXPECT_EQ(game.component<Button>("Canvas/Prev").interactable, c.prevInteractable);
        EXPECT_EQ(game.world().logLines().back(), std::to_string(c.after));
    }
    // Any other value is left alone by both.
    screen().next = 7;
    // The number of log lines shows that nothing happened at all: a step that was taken would have
    // logged its outfit, even if it had come back to the same value.
    size_t logged = game.world().logLines().size();
    screen().Next();
    screen().Previus();
    EXPECT_EQ(screen().next, 7);
    EXPECT_EQ(game.world().logLines().size(), logged);
}

TEST_F(PlayerSelectionTest, OutfitOneShowsButPlaysOnlyWhenOwned) {
    // Only exactly 1 means owned. The value 2 must behave like 0, as a stored value that is merely
    // not zero does not unlock the outfit.
    for (int owned : {0, 1, 2}) {
        SCOPED_TRACE(owned);
        MenuWorld menu{{{"PlayerSelection", kScreen}}};
        menu.store.setInt("Player1", owned);
        menu.open("PlayerSelection", false);
        menu.frames(1);
        menu.component<PlayerSelection>("Canvas").Next();
        Material* upper = static_cast<Material*>(menu.world().assets().find("Material", "Upper"));
        EXPECT_EQ(upper->mainTexture->name, "Outfit1");
        EXPECT_FALSE(menu.active("Canvas/Car0"));
        EXPECT_TRUE(menu.active("Canvas/Car1"));
        EXPECT_EQ(menu.active("Canvas/Play"), owned == 1);
        EXPECT_EQ(menu.active("Canvas/Reward"), owned != 1);
        // PlayerMesh is the outfit that will be played. Looking at one that is not owned must
        // leave it at 0, although the texture and the model on show have already changed.
        EXPECT_EQ(menu.store.getInt("PlayerMesh"), owned == 1 ? 1 : 0);
    }
}

TEST_F(PlayerSelectionTest, TheOutfitStaysOnTheSharedMaterialInLaterScenes) {
    // Outfit 1 has to be owned, or Play would be hidden while it is shown and could not be
    // pressed.
    game.store.setInt("Player1", 1);
    game.open("PlayerSelection", false);
    game.frames(1);
    screen().Next();
    ASSERT_TRUE(game.component<Button>("Canvas/Play").press());
    game.frames(1);
    // The test changes the scene itself and then steps once, so that the new scene is in place
    // before Player is looked up.
    game.world().loadScene("GamePlay");
    game.frames(1);
    Material* worn = game.component<MeshRenderer>("Player").material;
    ASSERT_TRUE(worn && worn->mainTexture);
    EXPECT_EQ(worn->mainTexture->name, "Outfit1");
}

TEST_F(PlayerSelectionTest, APaidRewardedVideoAddsFiveHundredCoinsAndSlidesTheMessage) {
    // Opened with the ads manager, because the reward button needs a video that has already
    // loaded.
    game.open("PlayerSelection");
    game.frames(1);
    screen().Next(); // outfit 1, not owned: the reward button shows
    ASSERT_TRUE(game.component<Button>("Canvas/Reward").press());
    game.frames(2);
    ASSERT_TRUE(game.ads.fullScreenAd());
    EXPECT_EQ(game.store.getInt("coins"), 0); // nothing until the video pays out

    // Closing the video is what leads to the reward, but the message may take some frames to
    // appear, so the loop steps until it does. The limit of 600 frames makes a missing message
    // fail the checks below instead of hanging the test.
    ASSERT_TRUE(game.ads.closeAd());
    while (message().empty() && game.world().frameCount() < 600) game.frames(1);
    // Taken in the frame in which the message first appears; the times below count from here.
    const double slideInAt = game.world().time();
    EXPECT_EQ(message(), "You Got 500 Coins");
    EXPECT_EQ(game.store.flushedValues().at("coins"), 500); // saved at once
    EXPECT_EQ(coinLabel(), "500");
    // The video pays in coins only: the outfit on show when it was watched stays unowned.
    EXPECT_EQ(game.store.getInt("Player1"), 0);

    // The panel moves from -442 to 380 in the first second, stays until 2 s, and is back by the
    // end of the third.
    game.run(1);
    EXPECT_FLOAT_EQ(panelX(), 380);
    game.run(1);
    EXPECT_FLOAT_EQ(panelX(), 380); // held until 2 s after the slide-in began
    // This frame is the first after the 2 s mark, so the panel must have begun to move out.
    game.frames(1);
    EXPECT_LT(panelX(), 380);
    game.run(1);
    EXPECT_FLOAT_EQ(panelX(), -442);
    // The steps since the slide-in are 60 + 60 + 1 + 60 = 181 frames, which is 3 s and one frame.
    EXPECT_NEAR(game.world().time() - slideInAt, 3 + 1.0 / 60, 1e-6);
}

TEST_F(PlayerSelectionTest, EveryRewardAddsFiveHundredUpToTheTopOfTheIntegerRange) {
    struct Case {
        int before, rewards, after;
    };
    // A debt is paid off first: -300 + 500 = 200. In the last case the first reward gives INT_MAX
    // - 100, and the second would go 400 past the top, so the balance has to stop at INT_MAX
    // instead of wrapping to a negative number.
    const Case cases[] = {{0, 2, 1000}, {-300, 1, 200}, {INT_MAX - 600, 2, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        MenuWorld menu{{{"PlayerSelection", kScreen}}};
        menu.store.setInt("coins", c.before);
        menu.open("PlayerSelection", false);
        menu.frames(1);
        // The event is static, so it can be raised without an ads manager in the game. Each raise
        // stands for one video watched to the end.
        for (int i = 0; i < c.rewards; ++i) AdmobMediation::OnRewardedVideoCompletedEvent.raise();
        EXPECT_EQ(menu.store.flushedValues().at("coins"), c.after);
        EXPECT_EQ(menu.component<Text>("Canvas/Coins").text, std::to_string(c.after));
    }
}

TEST_F(PlayerSelectionTest, ARewardWhileTheScreenIsOffOrGoneAddsNothing) {
    game.open("PlayerSelection", false);
    game.frames(1);
    // The object still exists but is inactive, so the screen must not be listening while it is
    // off.
    game.object("Canvas").setActive(false);
    AdmobMediation::OnRewardedVideoCompletedEvent.raise();
    EXPECT_EQ(game.store.getInt("coins"), 0);

    // Turned on again first, so that the next check is about a screen that was listening when its
    // scene went away.
    game.object("Canvas").setActive(true);
    game.world().loadScene("MainMenu");
    game.frames(1);
    AdmobMediation::OnRewardedVideoCompletedEvent.raise();
    EXPECT_EQ(game.store.getInt("coins"), 0);
    // The event outlives the scene. A handler left in it would be called on a screen that no
    // longer exists, so leaving must remove it.
    EXPECT_TRUE(AdmobMediation::OnRewardedVideoCompletedEvent.empty());
}

TEST_F(PlayerSelectionTest, WithoutALoadedVideoTheButtonSaysSoAndPaysNothing) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "no fill" : "no ads manager");
        MenuWorld menu{{{"PlayerSelection", kScreen}}};
        menu.open("PlayerSelection", withAds);
        if (withAds) {
            // The loaded video is shown and closed unpaid; the next one finds no fill.
            menu.ads.config().fill = false;
            // Without this the first video would add 500 coins, and the final check for 0 could
            // not tell that apart from a wrong payment.
            menu.ads.config().rewardPays = false;
            menu.frames(1);
            menu.component<PlayerSelection>("Canvas").RewardBtnFunc();
            menu.frames(2);
            ASSERT_TRUE(menu.ads.closeAd());
            // Longer than the 3 s a message takes to slide in and out, so a late one would have
            // been written by now.
            menu.run(4);
            EXPECT_EQ(menu.component<Text>("Canvas/Message/Label").text, ""); // nothing to tell
        }
        menu.frames(1);
        menu.component<PlayerSelection>("Canvas").RewardBtnFunc();
        EXPECT_EQ(menu.component<Text>("Canvas/Message/Label").text,
                  "Rewarded video not available");
        menu.run(4);
        EXPECT_EQ(menu.store.getInt("coins"), 0);
    }
}

TEST_F(PlayerSelectionTest, OutfitOneIsBoughtWithCoinsInOneSave) {
    struct Case {
        int coins;
        const char* label; // on the buy button while outfit 1 is shown
        bool bought;
    };
    // The cases lie around the price of 700: exactly enough, one short with "coin" in the
    // singular, 500 short with the plural, and plenty, where 5000 - 700 leaves 4300.
    for (Case c :
         {Case{700, "Buy for 700 coins", true}, Case{699, "Need 1 more coin", false},
          Case{200, "Need 500 more coins", false}, Case{5000, "Buy for 700 coins", true}}) {
        SCOPED_TRACE(c.coins);
        MenuWorld menu{{{"PlayerSelection", kScreen}}};
        menu.store.setInt("coins", c.coins);
        menu.open("PlayerSelection", false);
        menu.frames(1);
        EXPECT_FALSE(menu.active("Canvas/Buy")) << "outfit 0 is owned";
        menu.component<PlayerSelection>("Canvas").Next();
        ASSERT_TRUE(menu.active("Canvas/Buy"));
        EXPECT_TRUE(menu.active("Canvas/Reward")) << "the video stays on offer beside it";
        EXPECT_EQ(menu.component<Text>("Canvas/Buy/Label").text, c.label);

        // Counted after the screen has opened and stepped to outfit 1, so that only the flushes
        // made by BuyOutfit are compared.
        const int flushes = menu.store.flushCount();
        menu.component<PlayerSelection>("Canvas").BuyOutfit();
        const auto& saved = menu.store.flushedValues();
        EXPECT_EQ(saved.at("coins"), c.bought ? c.coins - 700 : c.coins);
        // Player1 may not be in the store at all when nothing was bought, and at() throws for a
        // missing key, so its presence is checked first.
        EXPECT_EQ(saved.count("Player1") ? saved.at("Player1") : 0, c.bought ? 1 : 0);
        EXPECT_EQ(menu.component<Text>("Canvas/Coins").text,
                  std::to_string(c.bought ? c.coins - 700 : c.coins));
        if (!c.bought) {
            EXPECT_EQ(menu.store.flushCount(), flushes) << "nothing changes";
            EXPECT_FALSE(menu.active("Canvas/Play"));
            continue;
        }
        // The purchase is one flush; showing the owned outfit then selects it, as ever.
        EXPECT_EQ(menu.store.flushCount(), flushes + 2);
        // The first of the two flushes holds the coins and the ownership together, the second this
        // selection. A stop between them would lose only the choice of outfit, not the coins or
        // the purchase.
        EXPECT_EQ(saved.at("PlayerMesh"), 1);
        EXPECT_TRUE(menu.active("Canvas/Play"));
        EXPECT_FALSE(menu.active("Canvas/Reward"));
        EXPECT_FALSE(menu.active("Canvas/Buy"));
        menu.component<PlayerSelection>("Canvas").BuyOutfit(); // owned: a second press is nothing
        // The case with 5000 coins matters here: the 4300 left would pay for the outfit again, so
        // only the ownership can refuse the second press.
        EXPECT_EQ(menu.store.flushedValues().at("coins"), c.coins - 700);
    }
}

TEST_F(PlayerSelectionTest, ANegativePriceIsRefusedInsteadOfPayingThePlayer) {
    std::string screen = kScreen;
    // The text searched for is 15 characters long and must match kScreen exactly. If the price
    // there is changed, find returns npos and replace throws.
    screen.replace(screen.find(R"("BuyPrice": 700)"), 15, R"("BuyPrice": -5)");
    MenuWorld menu{{{"PlayerSelection", screen}}};
    menu.store.setInt("coins", 10);
    menu.open("PlayerSelection", false);
    menu.frames(1);
    menu.component<PlayerSelection>("Canvas").Next();
    // Taking away a price of -5 would turn 10 coins into 15 and hand over the outfit as well.
    menu.component<PlayerSelection>("Canvas").BuyOutfit();
    EXPECT_EQ(menu.store.getInt("coins"), 10);
    EXPECT_EQ(menu.store.getInt("Player1"), 0);
    // Exactly one error is expected from showing the outfit and trying to buy it.
    ASSERT_EQ(menu.errors().size(), 1u);
    EXPECT_NE(menu.errors()[0].find("PlayerSelection on Canvas: BuyPrice is -5"), std::string::npos)
        << menu.errors()[0];
}

TEST_F(PlayerSelectionTest, ARewardUpdatesWhatTheBuyButtonSays) {
    game.store.setInt("coins", 300);
    game.open("PlayerSelection");
    game.frames(1);
    // From outfit 0, Previus also leads to outfit 1, which is not owned, so the buy button gets
    // its text: 700 - 300 = 400 coins are missing.
    screen().Previus();
    EXPECT_EQ(game.component<Text>("Canvas/Buy/Label").text, "Need 400 more coins");
    // A reward of 500 makes 300 into 800, which covers the price. The label must follow at once,
    // without a step to another outfit or a new frame.
    screen().BUy();
    EXPECT_EQ(game.component<Text>("Canvas/Buy/Label").text, "Buy for 700 coins");
}

} // namespace
} // namespace lifesim::test
