// The shop conversations: the walk-through of the lines and camera turns, the rule for more than
// three lines, the purchase panel, and the flower and ring purchases.
#include "engine/view_camera.h"
#include "game/gameplay/gameplay_world.h"
#include "game/missions/dialog_script.h"
#include "game/missions/triger_breakfast.h"
#include "mission_scenes.h"
#include "platform/ui/button.h"
#include "support/trigger_events.h"

#include <gmock/gmock.h>

namespace lifesim::test {
namespace {

// The same rotation as the Euler angles, whichever angles name it.
bool turnedTo(Quat rotation, Vec3 euler) {
    // q and -q are the same rotation, hence the absolute value of the dot product. For unit
    // quaternions it is the cosine of half the angle between them, so the limit of 1 - 1e-5
    // accepts a difference of about half a degree.
    Quat want = Quat::euler(euler);
    float dot =
        rotation.x * want.x + rotation.y * want.y + rotation.z * want.z + rotation.w * want.w;
    return std::abs(dot) > 1 - 1e-5f;
}

// Both shops are built alike below their root, so the helpers take the shop's name and put the
// rest of the path after it.
struct Shops : GameplayWorld {
    Shops() : GameplayWorld(missionScene("Shop")) { frames(1); }

    // The walking character comes through the shop's door; the conversation greets a frame later.
    void enter(const std::string& shop) {
        // Names other than FlowerShop lead to the jewelry door, a misspelt one included.
        enterVolume(object(shop == "FlowerShop" ? "FlowerDoor" : "JewelryDoor"), object("Boy"));
        frames(1);
    }
    bool pressNext(const std::string& shop) {
        return component<Button>(shop + "/Canvas/Next").press();
    }
    std::string speech(const std::string& shop) {
        return component<Text>(shop + "/Canvas/Speech/Text").text;
    }
    Quat cameraRotation(const std::string& shop) {
        return object(shop + "/Camera").transform().localRotation();
    }
    // Gives the path of the camera the view is drawn from, or "none" without one, so tests can
    // compare it as text.
    std::string drawnCamera() {
        Camera* camera = viewCamera(world());
        return camera ? camera->gameObject().path() : "none";
    }
};

TEST(DialogScript, TheShopDoorOpensTheConversationWithAGreetingAndItsCamera) {
    Shops shops;
    // The walker's camera is drawn before the entry, so the change below comes from the door.
    EXPECT_EQ(shops.drawnCamera(), "Boy/Camera");
    shops.enter("FlowerShop");
    EXPECT_EQ(shops.world().logLines().back(), "HPlayer");
    EXPECT_TRUE(shops.active("FlowerShop/Canvas/Speech"));
    EXPECT_TRUE(shops.active("FlowerShop/Canvas/Next"));
    EXPECT_EQ(shops.speech("FlowerShop"), "Hellow Sir");
    EXPECT_EQ(shops.drawnCamera(), "FlowerShop/Camera");

    // Leaving and coming back does not greet again.
    shops.component<Text>("FlowerShop/Canvas/Speech/Text").text = "";
    // The text was emptied first, so a repeated greeting would fill it again. Switching the shop
    // off and on stands for leaving and coming back.
    shops.object("FlowerShop").setActive(false);
    shops.object("FlowerShop").setActive(true);
    shops.frames(1);
    EXPECT_EQ(shops.speech("FlowerShop"), "");
}

TEST(DialogScript, ThreeLinesWalkThroughAPressASecond) {
    // One row per press. The time serves as a label for failures; the pace itself comes from the
    // one-second waits.
    struct Row {
        double time; // seconds after the greeting
        const char* speech;
        int iAfter;
        Vec3 cameraAfterTurn;
        bool nextShown, panelShown;
    };
    const Row rows[] = {
        {1, "Welcome to the flower shop", 1, {0, 30, 0}, true, false},
        {2, "Roses are fresh today", 2, {0, -30, 0}, true, false},
        {3, "Pick the ones you like", 4, {0, 30, 0}, true, false},
        {4, "Pick the ones you like", 4, {0, 30, 0}, false, true},
    };
    Shops shops;
    shops.enter("FlowerShop");
    auto& dialog = shops.component<Dialog_Script>("FlowerShop");
    shops.run(1);
    for (const Row& row : rows) { // each press comes as the previous turn ends
        SCOPED_TRACE("press at " + std::to_string(row.time) + " s");
        ASSERT_TRUE(shops.pressNext("FlowerShop"));
        EXPECT_EQ(shops.speech("FlowerShop"), row.speech);
        EXPECT_EQ(dialog.I, row.iAfter);
        EXPECT_EQ(shops.active("FlowerShop/Canvas/Next"), row.nextShown);
        EXPECT_EQ(shops.active("FlowerShop/Canvas/Flowers"), row.panelShown);
        // The turn needs up to a second, so the angle is checked after the wait, while the speech
        // and the buttons are checked right after the press.
        shops.run(1);
        EXPECT_TRUE(turnedTo(shops.cameraRotation("FlowerShop"), row.cameraAfterTurn));
    }
    // Exact counts over the four presses: three speak a line and one opens the panel, so a press
    // that did both would show up here.
    EXPECT_EQ(shops.countLog("Length3"), 3);
    EXPECT_EQ(shops.countLog("Incress"), 1);
    EXPECT_EQ(shops.countLog("panel open for purchasing Flowers"), 1);
}

TEST(DialogScript, LineCountsOtherThanThree) {
    {
        SCOPED_TRACE("no lines: the first press hides the next button");
        Shops shops;
        // The lines are removed before the entry, so the conversation starts without any; the
        // greeting still appears, as it is not one of them.
        shops.component<Dialog_Script>("FlowerShop").Dialogs.clear();
        shops.enter("FlowerShop");
        ASSERT_TRUE(shops.pressNext("FlowerShop"));
        EXPECT_FALSE(shops.active("FlowerShop/Canvas/Next"));
        EXPECT_EQ(shops.speech("FlowerShop"), "Hellow Sir");
        EXPECT_TRUE(shops.logged("Incress"));
    }
    {
        SCOPED_TRACE("five lines: line 3 is skipped and the panel opens while lines remain");
        Shops shops;
        shops.enter("JewelryShop");
        std::vector<std::string> shown;
        std::vector<bool> panel;
        // The loop ends when the conversation hides its next button, so the number of presses is
        // itself part of the result: five entries in each list.
        while (shops.active("JewelryShop/Canvas/Next")) {
            ASSERT_TRUE(shops.pressNext("JewelryShop"));
            shown.push_back(shops.speech("JewelryShop"));
            panel.push_back(shops.active("JewelryShop/Canvas/Rings"));
            shops.run(1);
        }
        EXPECT_THAT(shown, ::testing::ElementsAre("Welcome", "Looking for a ring?",
                                                  "This one is our finest", "Gold", "Gold"));
        EXPECT_THAT(panel, ::testing::ElementsAre(false, false, false, true, true));
    }
}

TEST(DialogScript, ThePurchasePanelReopensWithoutTurningTheCamera) {
    Shops shops;
    shops.enter("FlowerShop");
    for (int press = 0; press < 4; ++press) {
        ASSERT_TRUE(shops.pressNext("FlowerShop"));
        shops.run(1);
    }
    Vec3 angles = shops.object("FlowerShop/Camera").transform().localEulerAngles();
    shops.object("FlowerShop/Canvas/Flowers").setActive(false);
    shops.component<Dialog_Script>("FlowerShop").Came_rotation();
    EXPECT_TRUE(shops.active("FlowerShop/Canvas/Flowers"));
    // A turn would take up to a second, so the camera is compared after that long and not at once.
    shops.run(1);
    EXPECT_TRUE(turnedTo(shops.cameraRotation("FlowerShop"), angles));
    EXPECT_EQ(shops.countLog("panel open for purchasing Flowers"), 2);
    EXPECT_EQ(shops.world().logLines().back(), "panel open for purchasing Flowers");
    EXPECT_TRUE(shops.logged("I value4"));
}

TEST(DialogScript, BuyingFlowersSendsThePlayerOnAndClosesTheShop) {
    Shops shops;
    shops.enter("FlowerShop");
    // Opening the panel by hand skips the conversation; the purchase does not depend on its lines
    // having been spoken.
    shops.object("FlowerShop/Canvas/Flowers").setActive(true);
    Button& roses = shops.component<Button>("FlowerShop/Canvas/Flowers/Roses");
    ASSERT_TRUE(roses.press());
    EXPECT_EQ(shops.speech("FlowerShop"), "Now go to the jewelry shop and purchase ring ");
    shops.run(0.1);
    ASSERT_TRUE(roses.press()); // a second press: both of its sequences end with the shop

    // Counted from the first press, 0.1 + 0.89 = 0.99 s. The speech goes at 1 s and the shop at
    // 1.2 s, both on the first press's clock.
    shops.run(0.89);
    EXPECT_TRUE(shops.active("FlowerShop/Canvas/Speech/Text"));
    shops.run(0.01);
    EXPECT_FALSE(shops.active("FlowerShop/Canvas/Speech/Text"));
    EXPECT_TRUE(shops.active("FlowerShop"));
    shops.run(0.2); // 1.2 s after the purchase
    EXPECT_FALSE(shops.active("FlowerShop"));
    // The shop's camera goes with the shop, which leaves the walker's camera to be drawn again.
    EXPECT_EQ(shops.drawnCamera(), "Boy/Camera");
    // The second press's sequence ends at about 1.3 s. Waiting well beyond it shows that it does
    // not bring the shop back.
    shops.run(2);
    EXPECT_FALSE(shops.active("FlowerShop"));
    EXPECT_EQ(shops.pref("Asset0"), -1); // nothing is stored
    EXPECT_FALSE(shops.logged("Level Complete Fun"));

    // Once the closed shop goes, what pointed at it reads empty instead of dangling.
    auto& door = shops.component<Triger_breakfast>("FlowerDoor");
    // The reference has to be set beforehand, or finding it empty after the shop is destroyed
    // would prove nothing.
    ASSERT_TRUE(door.Anm);
    shops.world().destroy(shops.object("FlowerShop"));
    // A frame is run after the destruction before the reference is read.
    shops.frames(1);
    EXPECT_FALSE(door.Anm);
}

TEST(DialogScript, TwoRingPurchasesCompleteTheLevelOnce) {
    Shops shops;
    shops.enter("JewelryShop");
    shops.object("JewelryShop/Canvas/Rings").setActive(true);
    Button& ring = shops.component<Button>("JewelryShop/Canvas/Rings/Diamond");
    ASSERT_TRUE(ring.press());
    EXPECT_EQ(shops.speech("JewelryShop"), "Congrats! you completed your task");
    // The second press falls inside the first one's 2 s wait, so two sequences are running at
    // once.
    shops.run(0.5);
    ASSERT_TRUE(ring.press());
    // 0.5 + 1.49 = 1.99 s after the first press, one step before the level completes.
    shops.run(1.49);
    EXPECT_FALSE(shops.logged("Level Complete Fun"));
    shops.run(0.01); // 2 s after the first press
    EXPECT_EQ(shops.countLog("Level Complete Fun"), 1);
    // The second press's own 2 s end at 2.5 s. This wait reaches 5.5 s, so a second completion
    // would have been counted by then.
    shops.run(3.5);
    EXPECT_EQ(shops.countLog("Level Complete Fun"), 1);
    EXPECT_TRUE(shops.active("JewelryShop")); // it stays while the level completes
    EXPECT_TRUE(shops.active("Canvas/LevelComplete"));
}

} // namespace
} // namespace lifesim::test
