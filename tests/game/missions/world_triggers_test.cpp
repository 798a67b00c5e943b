// The simple world triggers: the newspaper prompt, the barrier pole, the door, the arrival
// message, the stop volume, the hand-over from walking to driving and the timed level end; each
// ignoring the tags it does not test.
#include "game/gameplay/cars_world.h"
#include "platform/animator.h"

namespace lifesim::test {
namespace {

// A run of JSON objects that ends in a comma, not a document of its own: it has to be placed in a
// list with another object after it. The six trigger volumes stand 20 units apart in x, from -100
// to 0, and the objects they act on are named by path.
constexpr const char* kTriggers = R"(
  {"name": "Newspaper", "position": [-100, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Obj_pickerScript", "Pick_button": "Hud/Pick", "Ins_text": "Hud/Prompt/Text"}]},
  {"name": "Pole", "position": [-80, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "PoleAnmScript", "PoleAnm": "PoleBar"}]},
  {"name": "PoleBar", "components": [{"type": "Animator", "parameters": ["PolUp"]}]},
  {"name": "Door", "position": [-60, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "DoorTriger_script", "DoorAnimator": "DoorLeaf"}]},
  {"name": "DoorLeaf", "components": [{"type": "Animator", "enabled": false}]},
  {"name": "Message", "position": [-40, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "ShowMsgScript", "InstText": "Hud/Message/Text", "InsString": "Park here"}]},
  {"name": "Stop", "position": [-20, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "StopRccCarScript", "CarsParent": ["Car0", "Car1", "Car2"]}]},
  {"name": "HandOver", "position": [0, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "ScriptTochangeControls", "Next_Obj": "NextMission"}]},
  {"name": "NextMission", "active": false},
  {"name": "Closing", "active": false,
   "components": [{"type": "levelComleteScript", "Ins_str": "Time for bed"}]},
  {"name": "Hud", "children": [
    {"name": "Pick", "active": false},
    {"name": "Prompt", "active": false,
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Message", "active": false,
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]},
)";

struct Triggers : CarsWorld {
    Triggers() : CarsWorld(kTriggers) {}
    Text& prompt() { return component<Text>("Hud/Prompt/Text"); }
    // Reads the animator's parameter, which is what the trigger sets, so the checks do not depend
    // on how far an animation has played.
    bool poleUp() { return component<Animator>("PoleBar").getBool("PolUp"); }
};

TEST(WorldTriggers, TheNewspaperPromptComesBackOnReentryAndOnlyTheButtonGoesOnExit) {
    Triggers town;
    town.enter("Newspaper", "Walker/Boy");
    EXPECT_TRUE(town.logged("HPlayer"));
    EXPECT_TRUE(town.active("Hud/Prompt"));
    EXPECT_EQ(town.prompt().text, "Pickup the news paper");
    EXPECT_TRUE(town.active("Hud/Pick"));

    // Entering shows two things but leaving takes back one: the button goes, while the prompt
    // stays with its text.
    town.exit("Newspaper", "Walker/Boy");
    EXPECT_FALSE(town.active("Hud/Pick"));
    EXPECT_TRUE(town.active("Hud/Prompt"));
    EXPECT_EQ(town.prompt().text, "Pickup the news paper");

    town.object("Hud/Prompt").setActive(false); // other code hid it meanwhile
    // Both the visibility and the text are cleared, so the second entry has to set each of them
    // again and cannot lean on what the first one left.
    town.prompt().text = "";
    town.enter("Newspaper", "Walker/Boy");
    EXPECT_TRUE(town.active("Hud/Prompt"));
    EXPECT_EQ(town.prompt().text, "Pickup the news paper");
    EXPECT_TRUE(town.active("Hud/Pick"));
}

TEST(WorldTriggers, TheNewspaperOnlyLogsTheTagOfOthers) {
    Triggers town;
    // The car's tag is logged, which proves that the entry reached the script and was turned down
    // there.
    town.enter("Newspaper", "Car0");
    EXPECT_TRUE(town.logged("player"));
    EXPECT_FALSE(town.active("Hud/Prompt"));
    EXPECT_FALSE(town.active("Hud/Pick"));
}

TEST(WorldTriggers, ThePoleGoesDownWhenTheFirstOfTwoLeaves) {
    Triggers town;
    // The stranger goes first, while the pole is still down, so a pole raised for the wrong tag
    // would be seen.
    town.enter("Pole", "Stranger");
    EXPECT_FALSE(town.poleUp());
    town.enter("Pole", "Walker/Boy");
    EXPECT_TRUE(town.logged("Trigerh"));
    EXPECT_TRUE(town.poleUp());
    town.enter("Pole", "Car0");
    // The car raises the pole too but does not write the walker's line, so the count stays at one.
    EXPECT_EQ(town.countLog("Trigerh"), 1);
    EXPECT_TRUE(town.poleUp());

    // The pole is a plain up or down flag and not a count of visitors. With two inside, the first
    // exit lowers it, and the second finds it down already.
    town.exit("Pole", "Car0");
    EXPECT_FALSE(town.poleUp()); // the character is still inside
    town.exit("Pole", "Walker/Boy");
    EXPECT_FALSE(town.poleUp());
    town.enter("Pole", "Car0");
    EXPECT_TRUE(town.poleUp());
    // The stranger's exit is tried with the pole up, since a pole that was down could not show
    // whether the exit was ignored.
    town.exit("Pole", "Stranger");
    EXPECT_TRUE(town.poleUp());
}

TEST(WorldTriggers, TheDoorOpensForTheWalkerOnly) {
    Triggers town;
    Animator& door = town.component<Animator>("DoorLeaf");
    // Both entries log the visitor's tag, "player" and "Untagged", so the closed door is a refusal
    // and not a missed event.
    town.enter("Door", "Car0");
    town.enter("Door", "Stranger");
    EXPECT_TRUE(town.logged("player"));
    EXPECT_TRUE(town.logged("Untagged"));
    EXPECT_FALSE(door.enabled());
    town.enter("Door", "Walker/Boy");
    // The leaf's animator starts disabled in the scene, and opening the door means enabling it.
    EXPECT_TRUE(door.enabled());
}

TEST(WorldTriggers, TheMessageGoesFiveSecondsAfterTheEntryThoughTheCarLeftAfterTwo) {
    Triggers town;
    town.enter("Message", "Walker/Boy");
    EXPECT_FALSE(town.active("Hud/Message"));

    town.enter("Message", "Car1");
    EXPECT_EQ(town.component<Text>("Hud/Message/Text").text, "Park here");
    EXPECT_TRUE(town.active("Hud/Message"));
    // The five seconds run from the entry: 2 + 2.99 s is 4.99 s and the message still stands, and
    // 0.01 s later it goes. The exit in between neither shortens nor extends this.
    town.run(2);
    town.exit("Message", "Car1");
    town.run(2.99);
    EXPECT_TRUE(town.active("Hud/Message"));
    town.run(0.01);
    EXPECT_FALSE(town.active("Hud/Message"));
    EXPECT_FALSE(town.active("Message"));

    // This brings the clock to 7.5 s. Five seconds counted from the exit at 2 s would have ended
    // at 7 s, so a timer left over from it would have acted by now.
    town.run(2.5); // the exit's timer went with the object
    EXPECT_FALSE(town.active("Hud/Message"));
    town.enter("Message", "Car1");
    EXPECT_FALSE(town.active("Hud/Message"));
}

TEST(WorldTriggers, TheStopVolumeHoldsTheCurrentCarOneSecondAndIsGone) {
    Triggers town;
    town.getInto(1);
    // Neither the walker nor the stranger freezes the car, although car 1 is already the current
    // one.
    town.enter("Stop", "Walker/Boy");
    town.enter("Stop", "Stranger");
    EXPECT_FALSE(town.frozen(1));

    town.enter("Stop", "Car1");
    EXPECT_TRUE(town.frozen(1));
    // One car is held, the one whose number the manager has, and the other entries of CarsParent
    // are left alone.
    EXPECT_FALSE(town.frozen(0));
    town.run(0.99);
    EXPECT_TRUE(town.frozen(1));
    town.run(0.01);
    EXPECT_FALSE(town.frozen(1));
    EXPECT_FALSE(town.active("Stop"));

    // The volume was switched off when the second was over, so the car is not held again.
    town.enter("Stop", "Car1"); // driving through the same place again
    EXPECT_FALSE(town.frozen(1));
}

TEST(WorldTriggers, TheStopVolumeStaysWhenTheCarNumberHasNoCar) {
    Triggers town;
    // CarsParent has entries 0 to 2, so 5 names no car. The car that drove in is not frozen in its
    // place.
    town.manager().CarNumInt = 5;
    town.enter("Stop", "Car1");
    EXPECT_TRUE(
        town.logged("error: StopRccCarScript on Stop has no entry 5 in CarsParent (it has 3)"));
    EXPECT_FALSE(town.frozen(1));
    // Longer than the one second after which the volume normally goes. That it is still active
    // shows the failed lookup also kept the timer from starting.
    town.run(1.5);
    EXPECT_TRUE(town.active("Stop"));
}

TEST(WorldTriggers, JaniArrivingHandsThePlayerTheCurrentCarUnderTheFade) {
    Triggers town;
    // Walking up to car 2 makes it the current car, and it stays so after the walker steps away.
    // The hand-over reads that number later.
    town.enter("Car2/Trigger", "Walker/Boy");
    town.exit("Car2/Trigger", "Walker/Boy");
    // Called beforehand so that the controls' alpha of 1 at the end has to come from the
    // hand-over.
    town.manager().HideRccCanvas();
    town.enter("HandOver", "Walker/Boy");
    town.enter("HandOver", "Car0");
    // Twice the half second the hand-over takes, so an entry wrongly accepted from the walker or
    // the car would have finished by now.
    town.run(1);
    Image& fade = town.component<Image>("Canvas/Fade");
    EXPECT_TRUE(town.active("HandOver"));
    EXPECT_EQ(fade.color.a, 0);

    town.enter("HandOver", "Jani");
    // Nothing changes hands until 0.5 s after the entry. Then Jani and the volume go, and car 2,
    // its camera, its controls and the next mission come on in the same step.
    town.run(0.49);
    EXPECT_TRUE(town.active("Jani"));
    EXPECT_FALSE(town.controller(2).canControl);
    town.run(0.01);
    EXPECT_FALSE(town.active("Jani"));
    EXPECT_FALSE(town.active("HandOver"));
    EXPECT_TRUE(town.controller(2).canControl);
    EXPECT_TRUE(town.active("CarCam"));
    EXPECT_EQ(town.component<CanvasGroup>("Canvas/Car/Controls").alpha, 1);
    EXPECT_TRUE(town.active("NextMission"));
    EXPECT_TRUE(town.active("Walker")); // the hand-over's own business
    EXPECT_GT(fade.color.a, 0.5f);      // the screen is still being covered
    EXPECT_LT(fade.color.a, 1);
}

TEST(WorldTriggers, TheClosingCountdownIsSixSecondsOfPlay) {
    Triggers town;
    town.object("Closing").setActive(true);
    town.frames(1); // its first frame
    EXPECT_EQ(town.component<Text>("Canvas/Instruction/Text").text, "Time for bed");
    town.run(3);
    town.manager().btn_pause();
    // The 10 s of pause must not count: 3 + 2.99 s of play is 5.99 s, and the end comes with the
    // last 0.01 s. With the pause counted it would have come long before.
    town.run(10);
    town.manager().btn_resume();
    town.run(2.99);
    EXPECT_FALSE(town.logged("Level Complete Fun"));
    town.run(0.01);
    EXPECT_TRUE(town.logged("Level Complete Fun"));
}

TEST(WorldTriggers, SwitchingTheClosingOffCancelsItForGood) {
    Triggers town;
    town.object("Closing").setActive(true);
    town.frames(1);
    town.run(3);
    town.object("Closing").setActive(false);
    town.run(1);
    town.object("Closing").setActive(true);
    // 8 s is more than a full countdown of 6 s, so neither a resumed countdown nor one started
    // afresh could still be on its way.
    town.run(8);
    EXPECT_FALSE(town.logged("Level Complete Fun"));
    // The cancelled countdown must also end quietly, so no line of the log may report an error.
    for (const std::string& line : town.world().logLines())
        EXPECT_EQ(line.find("error:"), std::string::npos) << line;
}

} // namespace
} // namespace lifesim::test
