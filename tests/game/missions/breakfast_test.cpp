// The breakfast and wardrobe missions: who the trigger answers, the foods served in order, the
// shared effect index, the finishing sequence and the outfit choice.
#include "game/gameplay/gameplay_world.h"
#include "game/missions/breakfast_script.h"
#include "game/missions/triger_breakfast.h"
#include "mission_scenes.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "support/trigger_events.h"

namespace lifesim::test {
namespace {

// Kitchen loads the Breakfast scene and runs one frame before a test touches it. A world step is
// 0.01 s: in the two-tap test, 0.5 s plus 50 more frames is the 1 s at which the first food
// arrives. The pairs of waits such as 0.99 and 0.01 therefore check the last frame before an event
// and then the event's own frame.
struct Kitchen : GameplayWorld {
    // The seed decides which effect the foods draw, so a test that expects a certain effect
    // depends on it: seed 0 draws 1 first, seed 1 draws 0 and then 1.
    explicit Kitchen(unsigned seed = 0)
        : GameplayWorld(missionScene("Breakfast"), {}, kStep, seed) {
        frames(1);
    }
    float fadeAlpha() { return component<Image>("Canvas/Fade").color.a; }
    Button& button(const std::string& food) {
        return component<Button>("Canvas/Breakfast/" + food);
    }
    // The table's panel, opened by the walking character.
    void sitDown() {
        // A failed ASSERT in this helper returns from the helper alone, and the calling test goes
        // on with a closed panel.
        enterVolume(object("Table"), object("Boy"));
        ASSERT_TRUE(active("Canvas/Breakfast"));
    }
};

TEST(TrigerBreakfast, OnlyTheWalkingCharacterOpensThePanelAndOnlyOnce) {
    Kitchen kitchen;
    // The car goes first because its entry must not use the trigger up: the collider and the arrow
    // have to survive it for the walker's entry below to work.
    enterVolume(kitchen.object("Table"), kitchen.object("Car"));
    // Half a second gives a wrongly started fade time to show. Checked straight after the entry,
    // an alpha of 0 would prove nothing.
    kitchen.run(0.5);
    EXPECT_EQ(kitchen.world().logLines().back(), "player");
    EXPECT_FALSE(kitchen.active("Canvas/Breakfast"));
    EXPECT_TRUE(kitchen.component<BoxCollider>("Table").enabled());
    EXPECT_TRUE(kitchen.active("Table/Arrow"));
    EXPECT_EQ(kitchen.fadeAlpha(), 0); // no fade for the car

    enterVolume(kitchen.object("Table"), kitchen.object("Boy"));
    EXPECT_EQ(kitchen.world().logLines().back(), "HPlayer");
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast"));
    EXPECT_FALSE(kitchen.component<BoxCollider>("Table").enabled());
    EXPECT_FALSE(kitchen.active("Table/Arrow"));
    // The walker's entry does start the fade, which is fully opaque one second later.
    kitchen.run(1);
    EXPECT_EQ(kitchen.fadeAlpha(), 1);

    // The volume is off now: a second entry finds it so and does nothing, not even its log line.
    kitchen.object("Canvas/Breakfast").setActive(false);
    // The panel was hidden by hand above, so a reopening would be visible here. The log count
    // covers both entries and stays at 1.
    enterVolume(kitchen.object("Table"), kitchen.object("Boy"));
    EXPECT_EQ(kitchen.countLog("HPlayer"), 1);
    EXPECT_FALSE(kitchen.active("Canvas/Breakfast"));
}

TEST(BreakfastScript, FoodsAreServedInOrderEachUnlockingTheNextOnArrival) {
    Kitchen kitchen;
    kitchen.sitDown();
    // press() returns false for a button that is not interactable, so these two checks show the
    // locked state without changing it.
    EXPECT_FALSE(kitchen.button("Toast").press()); // not before the milk is served
    EXPECT_FALSE(kitchen.button("Done").press());

    ASSERT_TRUE(kitchen.button("Milk").press());
    // The food is the button object itself: the tapped button travels to its target and then
    // shrinks, so its own transform is followed.
    Transform& milk = kitchen.object("Canvas/Breakfast/Milk").transform();
    kitchen.run(0.99);
    EXPECT_FALSE(kitchen.button("Toast").interactable);
    EXPECT_FALSE(kitchen.active("Canvas/Breakfast/Served/Milk"));
    kitchen.run(0.01); // 1 s after the tap
    EXPECT_EQ(kitchen.world().logLines().back(), "Food served 0");
    EXPECT_TRUE(kitchen.button("Toast").interactable);
    EXPECT_FALSE(kitchen.button("Done").interactable);
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast/Served/Milk"));
    // The comparison is exact, so the move has to land on the target itself and not merely close
    // to it.
    EXPECT_EQ(milk.localPosition(), (Vec3{120, -40, 0}));
    EXPECT_GT(milk.localScale().x, 0);                      // still shrinking, for one more second
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast/Hearts")); // seed 0 draws 1
    // Counted from the tap, the food arrives at 1 s, the effect goes out at 1.5 s and the
    // shrinking ends at 2 s.
    kitchen.run(0.5);
    EXPECT_FALSE(kitchen.active("Canvas/Breakfast/Hearts"));
    kitchen.run(0.5);
    EXPECT_EQ(milk.localScale(), (Vec3{0, 0, 0}));

    // The arrival of food n unlocks button n + 1: food 0 unlocked Toast, and food 1 now unlocks
    // Done.
    ASSERT_TRUE(kitchen.button("Toast").press());
    kitchen.run(1);
    EXPECT_EQ(kitchen.world().logLines().back(), "Food served 1");
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast/Served/Toast"));
    EXPECT_TRUE(kitchen.button("Done").interactable);
}

TEST(BreakfastScript, TwoQuickTapsShareTheLaterTapsEffect) {
    Kitchen kitchen(1); // seed 1 draws 0 for the first tap, then 1
    kitchen.sitDown();
    bool starsShown = false;
    auto& script = kitchen.component<Breakfast_script>("Canvas/Breakfast");
    // The script is called directly because Toast's button is still locked at 0.5 s, before the
    // milk arrives, and would refuse a second tap this early.
    script.ButtonToMoveObj(0);
    kitchen.run(0.5);
    script.ButtonToMoveObj(1);
    // The effect is looked at in every frame, since one that is lit for half a second would be
    // gone by the end. The first tap drew 0, but the second overwrote the shared index with 1
    // before the first arrival, so Hearts shows at 1 s and Stars never does. The 200 frames end
    // 2.5 s after the first tap, past the later sequence's end at 2 s.
    for (int frame = 0; frame < 200; ++frame) {
        kitchen.frames(1);
        starsShown = starsShown || kitchen.active("Canvas/Breakfast/Stars");
        if (frame == 49) { // the first food has arrived
            EXPECT_TRUE(kitchen.active("Canvas/Breakfast/Hearts"));
        }
    }
    EXPECT_FALSE(starsShown);
    EXPECT_FALSE(kitchen.active("Canvas/Breakfast/Hearts")); // put out by the later sequence
}

TEST(BreakfastScript, TheFinishingTapRemarksAndCompletesTheLevel3Point8SecondsLater) {
    Kitchen kitchen;
    kitchen.sitDown();
    // Without this wait the entry's own fade would still colour the alpha, and the check for 0
    // further down could not tell the two fades apart.
    kitchen.run(4); // the entry's fade is over
    // Unlocking Done by hand skips the serving of the two foods.
    kitchen.button("Done").interactable = true;
    ASSERT_TRUE(kitchen.button("Done").press());

    kitchen.run(1.49);
    EXPECT_EQ(kitchen.component<CanvasGroup>("Canvas/Breakfast").alpha, 1);
    kitchen.run(0.01);
    EXPECT_EQ(kitchen.component<CanvasGroup>("Canvas/Breakfast").alpha, 0);
    // The panel is hidden through its group's alpha, not by deactivation; the remark is a child of
    // it and could not be active in the scene otherwise.
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast")); // invisible, still active
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast/Remark"));
    EXPECT_EQ(kitchen.component<Text>("Canvas/Breakfast/Remark/Text").text, "Yummy");

    // The waits add up from the tap: 1.5 + 1.5 = 3 s, where the fade is still at 0, then 3.79 s
    // and 3.8 s on either side of the completion.
    kitchen.run(1.5);
    EXPECT_EQ(kitchen.fadeAlpha(), 0);
    kitchen.run(0.79);
    EXPECT_GT(kitchen.fadeAlpha(), 0); // the fade began at 3 s
    EXPECT_FALSE(kitchen.logged("Level Complete Fun"));
    kitchen.run(0.01);
    EXPECT_TRUE(kitchen.logged("Level Complete Fun"));
    EXPECT_TRUE(kitchen.active("Canvas/Breakfast"));
}

TEST(TrigerBreakfast, ChoosingADressTwiceShowsTheMessageTwiceAndCompletesOnce) {
    Kitchen kitchen;
    enterVolume(kitchen.object("Wardrobe"), kitchen.object("Boy"));
    ASSERT_TRUE(kitchen.active("Canvas/Wardrobe"));
    Text& instruction = kitchen.component<Text>("Canvas/Instruction/Text");

    ASSERT_TRUE(kitchen.component<Button>("Canvas/Wardrobe/Suit").press());
    EXPECT_EQ(instruction.text, "You have sucessfully selected your dress");
    // The text is emptied so that finding it again proves the second choice wrote it.
    instruction.text = "";
    kitchen.run(0.2);
    ASSERT_TRUE(kitchen.component<Button>("Canvas/Wardrobe/Jeans").press());
    EXPECT_EQ(instruction.text, "You have sucessfully selected your dress");
    EXPECT_TRUE(kitchen.active("Canvas/Instruction"));

    // The clock runs from the first choice: 0.2 + 0.29 = 0.49 s, one step before the wardrobe
    // closes.
    kitchen.run(0.29);
    EXPECT_TRUE(kitchen.active("Canvas/Wardrobe"));
    kitchen.run(0.01); // 0.5 s after the first choice
    EXPECT_FALSE(kitchen.active("Canvas/Wardrobe"));
    // Three more seconds leave room for the second choice, made 0.2 s later, to complete the level
    // again if it were going to.
    kitchen.run(3);
    EXPECT_EQ(kitchen.countLog("Level Complete Fun"), 1);
    EXPECT_EQ(kitchen.countLog("Level Complete"), 1);
    EXPECT_TRUE(kitchen.active("Canvas/LevelComplete"));
}

TEST(BreakfastScript, AFoodWithoutItsEntriesStopsWithAnErrorLine) {
    Kitchen kitchen;
    kitchen.sitDown();
    auto& script = kitchen.component<Breakfast_script>("Canvas/Breakfast");
    // Index 2 exists among the three buttons but not among the two targets, so the error names
    // Target_pos. Index -1 already fails on the buttons, which shows that this list is checked
    // first.
    script.ButtonToMoveObj(2); // Done has no target position
    script.ButtonToMoveObj(-1);
    EXPECT_TRUE(kitchen.logged("error: Breakfast_script on Canvas/Breakfast has no entry 2 in "
                               "Target_pos (it has 2)"));
    EXPECT_TRUE(kitchen.logged("error: Breakfast_script on Canvas/Breakfast has no entry -1 in "
                               "BreakFastButtons (it has 3)"));
    // With two buttons left, food 1 can still move. The error comes a second later, when its
    // arrival looks for button 2 to unlock.
    script.BreakFastButtons.pop_back(); // the last arrival has no button to unlock
    script.ButtonToMoveObj(1);
    kitchen.run(1);
    EXPECT_TRUE(kitchen.logged("error: Breakfast_script on Canvas/Breakfast has no entry 2 in "
                               "BreakFastButtons (it has 2)"));
}

} // namespace
} // namespace lifesim::test
