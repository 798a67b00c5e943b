// Removing the ads by purchase: the panel's price, the three ways a purchase ends, a purchase that
// ends after the player has left the menu, and the purchases restored at start-up.
#include "game/menus/menu_world.h"
#include "game/menus/remove_ads_panel.h"
#include "game/monetisation/in_app_store.h"
#include "platform/ui/button.h"

namespace lifesim::test {
namespace {

// The RemoveAds button has two click handlers, one on the menu and one that opens the panel. The
// panel starts inactive, so its Open must work on an object that is still off.
const std::string kMenu = R"({"objects": [{"name": "Canvas",
    "components": [{"type": "MainMenuUI", "removeadBtn": "Canvas/RemoveAds"}],
    "children": [
        {"name": "RemoveAds", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas", "component": "MainMenuUI", "operation": "btn_RemoveAds"},
            {"target": "Canvas/Panel", "component": "RemoveAdsPanel", "operation": "Open"}]}]},
        {"name": "Panel", "active": false, "components": [{"type": "RemoveAdsPanel",
            "menu": "Canvas", "PriceText": "Canvas/Panel/Price", "StatusText": "Canvas/Panel/Status",
            "BuyButton": "Canvas/Panel/Buy"}],
         "children": [
            {"name": "Price", "components": [{"type": "Text"}]},
            {"name": "Status", "components": [{"type": "Text"}]},
            {"name": "Buy", "components": [{"type": "Button", "onClick": [
                {"target": "Canvas/Panel", "component": "RemoveAdsPanel", "operation": "Buy"}]}]}]}]}]})";

struct RemoveAdsPanelTest : ::testing::Test {
    MenuWorld game{{{"MainMenu", kMenu}}};

    // The store is filled before the scene opens. The banner is asserted because the tests later
    // take its absence as proof that the ads were removed; if it is missing here, the test body
    // does not run.
    void SetUp() override {
        game.store.setInt("removeads", 0);
        game.open("MainMenu");
        game.frames(2); // the menu's banner is up
        ASSERT_EQ(game.ads.visibleBanners().size(), 1u);
    }
    // A failed assertion leaves only this helper and marks the test as failed; the calling test
    // goes on to its next line.
    void press(const std::string& path) {
        ASSERT_TRUE(game.component<Button>(path).press()) << path;
    }
    std::string text(const std::string& path) { return game.component<Text>(path).text; }
    bool buyable() { return game.component<Button>("Canvas/Panel/Buy").canBePressed(); }
};

TEST_F(RemoveAdsPanelTest, TheButtonOpensThePanelWithThePriceAndASuccessRemovesTheAds) {
    press("Canvas/RemoveAds");
    EXPECT_TRUE(game.active("Canvas/Panel"));
    // The price is there at once because the store answers without delay here and the start-up
    // frames in open() have given it time to do so.
    EXPECT_EQ(text("Canvas/Panel/Price"), "Remove all ads for $1.99");
    EXPECT_EQ(game.store.getInt("removeads"), 0) << "opening the panel changes nothing";

    // Even with no delay the answer comes in the next frame, so the waiting state can be checked
    // before the game is stepped.
    press("Canvas/Panel/Buy");
    EXPECT_EQ(text("Canvas/Panel/Status"), "Waiting for the store...");
    EXPECT_FALSE(buyable()) << "one purchase at a time";
    game.frames(1); // the store answers
    EXPECT_EQ(game.store.flushedValues().at("removeads"), 1);
    EXPECT_FALSE(game.active("Canvas/Panel"));
    // The panel closes with the store's answer, while the menu gets one more frame to hide its
    // button and the banner.
    game.frames(1);
    EXPECT_FALSE(game.active("Canvas/RemoveAds"));
    EXPECT_TRUE(game.ads.visibleBanners().empty());
}

TEST_F(RemoveAdsPanelTest, ACancelledOrFailedPurchaseSaysSoAndChangesNothing) {
    struct Case {
        PurchaseResult result;
        const char* status;
    };
    press("Canvas/RemoveAds");
    // Both cases run on the same open panel, so the second one also shows that a purchase can be
    // started after the first was cancelled.
    for (Case c : {Case{PurchaseResult::Cancelled, "Purchase cancelled. Nothing was charged."},
                   Case{PurchaseResult::Failed, "Purchase failed: The payment was declined."}}) {
        game.purchases.config().result = c.result;
        const int flushes = game.store.flushCount();
        press("Canvas/Panel/Buy");
        game.frames(2);
        EXPECT_EQ(text("Canvas/Panel/Status"), c.status);
        // Comparing the flush count catches a needless save too, which the value of removeads
        // alone would not show.
        EXPECT_EQ(game.store.flushCount(), flushes);
        EXPECT_EQ(game.store.getInt("removeads"), 0);
        EXPECT_TRUE(game.active("Canvas/Panel"));
        EXPECT_TRUE(game.active("Canvas/RemoveAds"));
        EXPECT_EQ(game.ads.visibleBanners().size(), 1u);
        EXPECT_TRUE(buyable()) << "the player may try again";
    }
}

TEST_F(RemoveAdsPanelTest, APurchaseThatEndsAfterThePlayerLeftTheMenuIsStillGranted) {
    // Set after the game has opened, so the price is already known and only the purchase takes a
    // second.
    game.purchases.config().latency = 1;
    press("Canvas/RemoveAds");
    press("Canvas/Panel/Buy");
    // The panel goes away with its scene while the purchase is still pending. The in-app store
    // sits on the ads manager's object, which outlives scene changes, so the grant must come from
    // there and not from the panel.
    game.world().loadScene("LevelSelection");
    game.frames(2);
    EXPECT_EQ(game.store.getInt("removeads"), 0);
    // With the 2 frames above this makes 62, just past the 60 the store waits; the check before it
    // came while the answer was still due.
    game.run(1);
    EXPECT_EQ(game.store.flushedValues().at("removeads"), 1);
    // The answer must not be handed to the panel that has gone.
    EXPECT_TRUE(game.errors().empty());
}

TEST_F(RemoveAdsPanelTest, WithoutAPriceOrAStoreThereIsNothingToBuy) {
    // The store has not answered yet.
    MenuWorld slow{{{"MainMenu", kMenu}}};
    // Must be set before open(), which would otherwise receive the price during its start-up
    // frames. The 100 s are far longer than the few frames stepped here.
    slow.purchases.config().latency = 100;
    slow.open("MainMenu");
    slow.frames(1);
    ASSERT_TRUE(slow.component<Button>("Canvas/RemoveAds").press());
    EXPECT_EQ(slow.component<Text>("Canvas/Panel/Price").text, "Asking the store for the price...");
    EXPECT_FALSE(slow.component<Button>("Canvas/Panel/Buy").canBePressed());

    // No in-app store in the game at all.
    MenuWorld none{{{"MainMenu", kMenu}}};
    // Without ads the game starts from the empty Boot scene, so the object that carries the in-app
    // store is never created.
    none.open("MainMenu", false);
    none.frames(1);
    ASSERT_TRUE(none.component<Button>("Canvas/RemoveAds").press());
    EXPECT_EQ(none.component<Text>("Canvas/Panel/Price").text, "The store is not available");
    EXPECT_FALSE(none.component<Button>("Canvas/Panel/Buy").canBePressed());
}

TEST_F(RemoveAdsPanelTest, AnOpenPanelClosesWhenTheAdsAreRemovedElsewhere) {
    press("Canvas/RemoveAds");
    // The flag is written straight to the store, with no purchase and no call to the panel, so the
    // panel and the menu must both notice it by themselves within a frame.
    game.store.setInt("removeads", 1); // a restore, say
    game.frames(1);
    EXPECT_FALSE(game.active("Canvas/Panel"));
    EXPECT_FALSE(game.active("Canvas/RemoveAds"));
}

TEST(InAppStoreRestore, AnOwnedRemoveAdsSetsTheFlagOnANewSaveAndNothingElseDoes) {
    struct Case {
        std::vector<std::string> owned;
        bool removed;
    };
    // The last case owns a different product: a restore has to compare the product's name and not
    // just see that something is owned.
    for (const Case& c :
         {Case{{"remove_ads"}, true}, Case{{}, false}, Case{{"gold_pack"}, false}}) {
        SCOPED_TRACE(c.owned.empty() ? "nothing owned" : c.owned[0]);
        MenuWorld fresh{{{"MainMenu", kMenu}}};
        // Restoring happens during start-up, so what the player owns has to be set before open().
        fresh.purchases.config().owned = c.owned;
        fresh.open("MainMenu");
        fresh.frames(2);
        EXPECT_EQ(fresh.store.getInt("removeads"), c.removed ? 1 : 0);
        EXPECT_EQ(fresh.active("Canvas/RemoveAds"), !c.removed);
        EXPECT_EQ(fresh.ads.visibleBanners().empty(), c.removed);
    }
}

} // namespace
} // namespace lifesim::test
