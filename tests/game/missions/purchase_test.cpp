// Buying a property and a villa asset: who opens the buy dialog, which trigger the buy button
// buys, the asset's key saved before any wait, and the bought assets in the next gameplay scene.
#include "engine/view_camera.h"
#include "game/gameplay/gameplay_world.h"
#include "game/missions/buy_to_show_in_villa_scripts.h"
#include "game/missions/purchasing_trigers_and_animations.h"
#include "mission_scenes.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "support/trigger_events.h"

namespace lifesim::test {
namespace {

// Runs one frame before a test body starts, so each test meets a villa whose scene has already had
// its first frame.
struct Villa : GameplayWorld {
    Villa() : GameplayWorld(missionScene("Villa")) { frames(1); }
    GameManager& manager() { return component<GameManager>("GameManager"); }
    // The dialog's x serves as its open or closed state in these tests: -403 is its resting place
    // out of use, 300 its place once it has slid in, and values between mean it is still moving.
    float dialogX() { return object("Canvas/BuyDialog").transform().position().x; }
    // Compares cameras by object path. Without a camera to draw from it gives "none", so an
    // expectation fails with a readable text instead of following a null pointer.
    std::string drawnCamera() {
        Camera* camera = viewCamera(world());
        return camera ? camera->gameObject().path() : "none";
    }
};

TEST(PurchasingTrigersAndAnimations, TheWalkerAndTheCarOpenTheBuyDialogOthersDoNot) {
    struct Case {
        const char* who;
        const char* logLine; // null: nothing happens
    };
    for (Case c : {Case{"Boy", "TrigerHuman"}, Case{"Car", "TrigerCar"}, Case{"Dog", nullptr}}) {
        SCOPED_TRACE(c.who);
        Villa villa;
        // The count is taken before the entry, because the dog's case has to show that the entry
        // added no line at all.
        size_t linesBefore = villa.world().logLines().size();
        // 7 is a marker: entering the Hill volume writes 1, so a 7 that is still there afterwards
        // proves that the dog's entry did not touch the selection.
        villa.manager().PropertyPurchaseInt = 7;
        enterVolume(villa.object("Estate/Hill"), villa.object(c.who));
        villa.run(1);
        if (!c.logLine) {
            EXPECT_EQ(villa.world().logLines().size(), linesBefore);
            EXPECT_EQ(villa.dialogX(), -403);
            EXPECT_EQ(villa.manager().PropertyPurchaseInt, 7);
            continue;
        }
        EXPECT_EQ(villa.world().logLines().back(), c.logLine);
        EXPECT_EQ(villa.component<Text>("Canvas/BuyDialog/Offer").text,
                  "Hill house: a garden and a pool");
        // The Hill trigger puts its own number in the manager. The buy button reads this number
        // later, so the entry decides what is bought.
        EXPECT_EQ(villa.manager().PropertyPurchaseInt, 1);
        EXPECT_FLOAT_EQ(villa.dialogX(), 300);
        EXPECT_FLOAT_EQ(villa.object("Canvas/BuyDialog").transform().position().y, 200);

        // Leaving slides the dialog back over a second. After 0.5 s it is still right of -403, and
        // after 1 s it rests there exactly.
        leaveVolume(villa.object("Estate/Hill"), villa.object(c.who));
        villa.run(0.5);
        EXPECT_GT(villa.dialogX(), -403);
        villa.run(0.5);
        EXPECT_FLOAT_EQ(villa.dialogX(), -403);
    }
}

TEST(PurchasingTrigersAndAnimations, TheBuyButtonBuysThePropertyEnteredLast) {
    Villa villa;
    // The walker does not leave the Beach volume before the car enters Hill half a second later.
    // The offer and the purchase must therefore follow the latest entry, not the first visitor or
    // one kind of visitor.
    enterVolume(villa.object("Estate/Beach"), villa.object("Boy"));
    villa.run(0.5);
    enterVolume(villa.object("Estate/Hill"), villa.object("Car"));
    villa.run(1);
    EXPECT_EQ(villa.component<Text>("Canvas/BuyDialog/Offer").text,
              "Hill house: a garden and a pool");

    ASSERT_TRUE(villa.component<Button>("Canvas/BuyDialog/Buy").press());
    // No frame has run since the press, so the gates, the message and the camera must all have
    // changed inside the button's own call. Beach keeps its gates, which shows that one property
    // was bought.
    EXPECT_FALSE(villa.active("Estate/Hill/Gates"));
    EXPECT_TRUE(villa.active("Estate/Beach/Gates"));
    EXPECT_EQ(villa.world().logLines().back(), "PurchasingDialogAnm");
    EXPECT_TRUE(villa.active("Canvas/Message"));
    EXPECT_EQ(villa.component<Text>("Canvas/Message/Text").text,
              "THIS IS YOUR PROPERTY NOW YOU CAN USE THIS");
    EXPECT_EQ(villa.drawnCamera(), "Estate/Hill/CutScene");

    villa.run(1);
    EXPECT_FLOAT_EQ(villa.dialogX(), -403);
    // 1 s and 1.99 s make 2.99 s since the purchase, just short of the 3 s at which the cut scene
    // ends. The next 0.01 s crosses that edge.
    villa.run(1.99);
    EXPECT_TRUE(villa.active("Estate/Hill/CutScene"));
    villa.run(0.01); // 3 s after the purchase
    EXPECT_FALSE(villa.active("Estate/Hill/CutScene"));
    EXPECT_FALSE(villa.active("Canvas/Message"));
    EXPECT_EQ(villa.drawnCamera(), "Boy/Camera");
    // The level end follows half a second after the cut scene: 3 + 0.49 s is still too early, and
    // the last 0.01 s brings it to 3.5 s.
    villa.run(0.49);
    EXPECT_FALSE(villa.logged("LevelComplete"));
    villa.run(0.01);
    EXPECT_TRUE(villa.logged("Level Complete Fun"));
    EXPECT_EQ(villa.world().logLines().back(), "LevelComplete");
    EXPECT_FALSE(villa.active("Estate/Hill")); // it reacts no more
    EXPECT_TRUE(villa.active("Estate/Beach"));
    // Villa assets are saved under "Asset" and a number. Going through the whole store by that
    // prefix catches such a key whatever number it carries.
    for (auto& [key, value] : villa.store().values()) // a property is not remembered
        EXPECT_FALSE(key.starts_with("Asset")) << key;
}

TEST(BuyToShowInVillaScripts, TheAssetEnteredLastIsSavedBeforeAnyWaitAndShownNextTime) {
    Villa villa;
    // The expectation fails only if the car's entry is delivered and the panel then shows. Either
    // half being false is enough for it to pass.
    EXPECT_FALSE(enterVolume(villa.object("Showroom/CarStand"), villa.object("Car")) &&
                 villa.active("Canvas/BuyAsset")); // only the walker
    enterVolume(villa.object("Showroom/CarStand"), villa.object("Boy"));
    EXPECT_TRUE(villa.active("Canvas/BuyAsset"));
    EXPECT_EQ(villa.manager().CarNumInt, 0);
    leaveVolume(villa.object("Showroom/CarStand"), villa.object("Boy"));
    EXPECT_FALSE(villa.active("Canvas/BuyAsset"));
    enterVolume(villa.object("Showroom/CarStand"), villa.object("Boy"));
    // The walker has not left the car stand this time, so the number goes from 0 to 1 through the
    // later entry alone.
    enterVolume(villa.object("Showroom/BoatStand"), villa.object("Boy"));
    EXPECT_EQ(villa.manager().CarNumInt, 1);

    // Remembered so that the check after the press counts the purchase's own flush and not those
    // made earlier.
    int flushes = villa.store().flushCount();
    ASSERT_TRUE(villa.component<Button>("Canvas/BuyAsset").press());
    // Durable at once, before a single frame has run.
    EXPECT_EQ(villa.store().flushCount(), flushes + 1);
    // Looks at the flushed values, because a key that was set but not yet flushed would be lost if
    // the game were killed during the wait.
    EXPECT_EQ(villa.store().flushedValues().at("Asset1"), 1);
    EXPECT_FALSE(villa.store().hasKey("Asset0"));
    EXPECT_TRUE(villa.active("Showroom/BoatStand/Boat"));
    EXPECT_TRUE(villa.active("Canvas/Purchased"));
    EXPECT_EQ(villa.drawnCamera(), "Showroom/BoatStand/Camera");

    // The stand still has its collider at 1.99 s. At 2 s the panel, the shot, the collider and the
    // marker go together, and from then on an entry is no longer delivered.
    villa.run(1.99);
    EXPECT_TRUE(villa.component<BoxCollider>("Showroom/BoatStand").enabled());
    villa.run(0.01); // 2 s after the purchase
    EXPECT_FALSE(villa.active("Canvas/Purchased"));
    EXPECT_EQ(villa.drawnCamera(), "Boy/Camera");
    EXPECT_FALSE(villa.component<BoxCollider>("Showroom/BoatStand").enabled());
    EXPECT_FALSE(villa.active("Showroom/BoatStand/Marker"));
    EXPECT_FALSE(enterVolume(villa.object("Showroom/BoatStand"), villa.object("Boy")));
    // Half a second after the shot: 2 + 0.49 s is too early for the level end, 2.5 s is not.
    villa.run(0.49);
    EXPECT_FALSE(villa.logged("Level Complete Fun"));
    villa.run(0.01);
    EXPECT_TRUE(villa.logged("Level Complete Fun"));
    EXPECT_TRUE(villa.active("Showroom/BoatStand/Boat")); // the bought item stays

    // Buying the same asset again writes the same key and value.
    villa.manager().BuyAssetToShowInVelly();
    EXPECT_EQ(villa.store().flushedValues().at("Asset1"), 1);

    // The next gameplay scene shows the bought asset in the villa, and only that one.
    Status loaded = villa.world().loadSceneNow("GamePlay");
    ASSERT_TRUE(loaded) << loaded.error();
    // The new scene gets a frame before the villa is looked at, as the constructor gave the first
    // one.
    villa.frames(1);
    EXPECT_TRUE(villa.active("Villa/Jetty/Boat"));
    EXPECT_FALSE(villa.active("Villa/Garage/Car"));
    EXPECT_TRUE(villa.logged("AssetNO1"));
}

TEST(GameManager, ABuyButtonWithoutItsTriggerDoesNothingButSaySo) {
    Villa villa;
    // The list has two entries, 0 and 1, so 2 is the first number past its end. The lookup has to
    // report this before a key is saved.
    villa.manager().CarNumInt = 2;
    villa.manager().BuyAssetToShowInVelly();
    EXPECT_EQ(villa.world().logLines().back(),
              "error: GameManager on GameManager has no entry 2 in PurchasingTrigerToShow (it has "
              "2)");
    // The second way to fail: entry 0 exists, but the object it points to lacks the component that
    // carries out the purchase.
    villa.manager().PropertyTriger[0] = &villa.object("Villa");
    villa.manager().PropertyPurchaseInt = 0;
    villa.manager().PurchasePropertyToShowFunction();
    EXPECT_EQ(villa.world().logLines().back(),
              "error: GameManager on GameManager finds no PurchasingTrigersAndAnimations on Villa "
              "(PropertyTriger)");
    EXPECT_FALSE(villa.store().hasKey("Asset2"));
    // 4 s is longer than both purchase sequences, 2.5 s for an asset and 3.5 s for a property, so
    // a sequence started in spite of the error would have logged its level end by now.
    villa.run(4);
    EXPECT_FALSE(villa.logged("Level Complete Fun"));
}

TEST(BuyToShowInVillaScripts, AFailedSaveIsReported) {
    Villa villa;
    enterVolume(villa.object("Showroom/CarStand"), villa.object("Boy"));
    // Switched on after the entry, so that the purchase's own write is the one that fails. The
    // number 0 in the message is the car stand's.
    villa.store().setFlushesFail(true);
    villa.manager().BuyAssetToShowInVelly();
    EXPECT_TRUE(villa.logged("error: BuyToShowInVillaScripts on Showroom/CarStand could not save "
                             "the purchase of asset 0 (the progress store was not written)"));
}

} // namespace
} // namespace lifesim::test
