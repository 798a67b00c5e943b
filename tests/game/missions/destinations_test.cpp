// Driving destinations and the repaint station: the destination's fade, hold and release at 0.8 s
// and its end at 1.3 s, the leave-car button of level 3's destination, the dinner ending at 5.1 s,
// and the station parking the car, repainting it and giving it back, completing level 3 only.
#include "game/gameplay/cars_world.h"
#include "platform/colour_picker.h"
#include "platform/mesh_renderer.h"

namespace lifesim::test {
namespace {

// These are bare array entries ending in a comma, so another entry has to follow them in the
// scene. The Next objects, the leave-car button, the picker and the apply button start inactive,
// which makes their activation visible to the tests. The leave-car button is shared by the level 3
// destination, which shows it, and the station, which hides it while a car is parked.
constexpr const char* kDestinations = R"(
  {"name": "Destination", "position": [-100, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "CarStopScript", "Next_Obj": "NextA"}]},
  {"name": "Lvl3Stop", "position": [-80, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "CarStopScript", "Next_Obj": "NextB", "lvl3": true,
      "CarLeavBtn": "Hud/LeaveCar"}]},
  {"name": "Dinner", "position": [-60, 200, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "CarStopScript", "Next_Obj": "NextC", "IsComplete_With_Text": true}]},
  {"name": "NextA", "active": false}, {"name": "NextB", "active": false},
  {"name": "NextC", "active": false},
  {"name": "Station", "position": [50, 200, 40], "rotation": [0, 180, 0],
   "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "ColourChnageScript", "Cars": ["Car0", "Car1", "Car2"],
      "CarsParent": ["Car0", "Car1", "Car2"], "cameraObj": "StationCam",
      "Fade": "StationFade", "ObjectColourPicker": "Hud/Picker", "UiCanvasRcc": "Canvas/Car",
      "ApplyButton": "Hud/Apply", "ColourPickerObj": "Hud/Picker",
      "LeaveCarButton": "Hud/LeaveCar"}]},
  {"name": "StationCam", "active": false, "components": [{"type": "Camera", "depth": 2}]},
  {"name": "StationFade"},
  {"name": "Hud", "children": [
    {"name": "LeaveCar", "active": false},
    {"name": "Picker", "active": false, "components": [{"type": "ColourPicker",
       "colours": [[1, 0, 0, 1], [0, 0, 1, 1]], "confirmButton": "Hud/Apply"}]},
    {"name": "Apply", "active": false, "components": [{"type": "Button", "onClick": [
       {"target": "Station", "component": "ColourChnageScript",
        "operation": "ApplyOkFunction"}]}]}]},
)";

// The level defaults to 1, at which the station does not complete anything; tests about completion
// pass their own.
struct Destinations : CarsWorld {
    explicit Destinations(int level = 1) : CarsWorld(kDestinations, {{"level", level}}) {}
    // The driving controls are hidden through this alpha while their object stays active, so a
    // check of active() alone would miss it.
    float controlsAlpha() { return component<CanvasGroup>("Canvas/Car/Controls").alpha; }
};

TEST(Destinations, APlainDestinationHoldsTheCarAndGoesAfterItsRelease) {
    Destinations town;
    town.getInto(1);
    // Neither the walker nor an unrelated object may trigger the destination; a later CarTriger
    // line can then come from the car alone.
    town.enter("Destination", "Walker/Boy");
    town.enter("Destination", "Stranger");
    EXPECT_FALSE(town.logged("CarTriger"));

    // The car is given a velocity first, since a car at rest would pass the zero check below
    // without being stopped.
    town.body(1).setVelocity({0, 0, 15});
    // The hold sets the speed to 1. Were the car's own speed also 1, neither the drop nor the
    // later restoring could be seen.
    float topSpeed = town.controller(1).speed;
    ASSERT_NE(topSpeed, 1);
    // No time passes between this entry and the checks after it, so the hold has to happen within
    // the trigger event itself.
    town.enter("Destination", "Car1");
    EXPECT_TRUE(town.logged("CarTriger"));
    EXPECT_EQ(town.controller(1).speed, 1);
    EXPECT_TRUE(town.frozen(1));
    EXPECT_EQ(town.body(1).velocity(), (Vec3{0, 0, 0}));
    EXPECT_EQ(town.controlsAlpha(), 0);
    EXPECT_TRUE(town.active("Canvas/Car/Controls"));
    EXPECT_FALSE(town.active("Hud/LeaveCar"));

    // One step before the release at 0.8 s the fade must still cover the view, because the next
    // object appears in the frame of the release.
    town.run(0.79);
    EXPECT_TRUE(town.frozen(1));
    EXPECT_FALSE(town.active("NextA"));
    EXPECT_GT(town.component<Image>("Canvas/Fade").color.a, 0.5f); // the fade covers
    town.run(0.01);
    EXPECT_FALSE(town.frozen(1));
    EXPECT_TRUE(town.active("NextA"));
    EXPECT_EQ(town.controller(1).speed, topSpeed); // released at its own speed, not at a crawl
    // 0.8 + 0.49 = 1.29 s: the destination outlives the release by half a second and goes at 1.3
    // s.
    town.run(0.49);
    EXPECT_TRUE(town.active("Destination"));
    town.run(0.01);
    EXPECT_FALSE(town.active("Destination"));
    EXPECT_FALSE(town.logged("Level Complete Fun"));
}

TEST(Destinations, LevelThreesDestinationShowsTheLeaveCarButtonAtOnce) {
    // The world runs at level 1 here, so it is the destination's own lvl3 flag that brings up the
    // button, not the level being played.
    Destinations town;
    town.getInto(0);
    town.enter("Lvl3Stop", "Car0");
    EXPECT_TRUE(town.active("Hud/LeaveCar"));
    EXPECT_TRUE(town.frozen(0));
}

TEST(Destinations, TheDinnerEndsTheLevelFivePointOneSecondsAfterTheArrival) {
    Destinations town;
    town.getInto(2);
    town.enter("Dinner", "Car2");
    // The message appears 2.1 s after the arrival and the level ends 3 s later: 2.1 + 2.99 = 5.09
    // s is still too early, 5.1 s is not.
    town.run(2.09);
    EXPECT_FALSE(town.active("Canvas/Instruction"));
    town.run(0.01);
    EXPECT_TRUE(town.active("Canvas/Instruction"));
    EXPECT_EQ(town.component<Text>("Canvas/Instruction/Text").text,
              "Wife: The dinner is Delicious");
    town.run(2.99);
    EXPECT_FALSE(town.logged("Level Complete Fun"));
    town.run(0.01);
    EXPECT_TRUE(town.logged("Level Complete Fun"));
    // Unlike a plain destination, which is gone at 1.3 s, this one stays active through to the
    // completion.
    EXPECT_TRUE(town.active("Dinner"));
    EXPECT_TRUE(town.active("NextC"));
}

TEST(Destinations, TheStationParksRepaintsAndReturnsTheCarCompletingLevelThreeOnly) {
    // Both levels go through the same visit in a fresh world; the completion in the last check is
    // the one expected difference.
    for (int level : {3, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Destinations town(level);
        // The scene leaves StationFade active, so finding it inactive here shows that the start-up
        // turned it off.
        EXPECT_FALSE(town.active("StationFade")); // the station's first frame
        town.getInto(1);
        // The button starts inactive in the scene and is shown by hand, so that the parking has
        // something to hide.
        town.object("Hud/LeaveCar").setActive(true);
        town.enter("Station", "Walker/Boy");
        EXPECT_FALSE(town.active("Hud/Picker"));

        town.enter("Station", "Car1");
        EXPECT_TRUE(town.frozen(1));
        EXPECT_FALSE(town.active("Hud/LeaveCar"));
        EXPECT_TRUE(town.active("Hud/Picker"));
        EXPECT_FALSE(town.active("Canvas/Car"));
        EXPECT_TRUE(town.active("StationFade"));
        EXPECT_TRUE(town.active("StationCam"));
        Transform& car = town.object("Car1").transform();
        // The car is moved onto the station's own position and takes its half-turn rotation,
        // wherever it came from.
        EXPECT_EQ(car.position(), (Vec3{50, 200, 40}));
        EXPECT_LT(Quat::angle(car.rotation(), town.object("Station").transform().rotation()),
                  0.01f);
        // The picker is pointed at the parked car, which is why the colour applied below changes
        // Car1 and leaves Car0 white.
        EXPECT_EQ(town.component<ColourPicker>("Hud/Picker").receiver, &town.object("Car1"));

        // Parking freezes the car twice: at once, then again by 0.25 s after a short release in
        // which it can settle. The 3 s that follow show that the second hold lasts until the
        // colour is confirmed.
        town.run(0.2);
        EXPECT_FALSE(town.frozen(1)); // let go to settle
        town.run(0.05);
        EXPECT_TRUE(town.frozen(1));
        town.run(3);
        EXPECT_TRUE(town.frozen(1));

        // Index 1 picks the second of the picker's two colours, [0, 0, 1, 1].
        town.component<ColourPicker>("Hud/Picker").Apply(1);
        EXPECT_EQ(town.component<MeshRenderer>("Car1").color, (Color{0, 0, 1, 1}));
        EXPECT_EQ(town.component<MeshRenderer>("Car0").color, (Color{1, 1, 1, 1}));
        // The press reaches ApplyOkFunction through the button's onClick list. It undoes the
        // parking: the car, its canvas and the leave-car button come back, while the picker and
        // the station's camera go. StationFade stays on.
        EXPECT_TRUE(town.press("Hud/Apply"));
        EXPECT_FALSE(town.active("Hud/Apply"));
        EXPECT_FALSE(town.frozen(1));
        EXPECT_TRUE(town.active("Hud/LeaveCar"));
        EXPECT_FALSE(town.active("StationCam"));
        EXPECT_TRUE(town.active("Canvas/Car"));
        EXPECT_FALSE(town.active("Hud/Picker"));
        EXPECT_TRUE(town.active("StationFade"));
        EXPECT_EQ(town.logged("Level Complete Fun"), level == 3);
    }
}

TEST(Destinations, ASecondVisitToTheStationParksTheCarAgain) {
    // Level 2 keeps the first visit from completing the level.
    Destinations town(2);
    town.getInto(0);
    town.enter("Station", "Car0");
    // 0.3 s is past the second freeze at 0.25 s, so the first visit is confirmed with the car
    // fully parked.
    town.run(0.3);
    town.component<ColourPicker>("Hud/Picker").Apply(0);
    town.press("Hud/Apply");
    town.exit("Station", "Car0");
    // Moving the car away makes the position check below meaningful; left on the spot, it would
    // pass without a second parking.
    town.object("Car0").transform().setPosition({80, 0, 0}); // drives off

    town.enter("Station", "Car0");
    EXPECT_TRUE(town.frozen(0));
    EXPECT_EQ(town.object("Car0").transform().position(), (Vec3{50, 200, 40}));
    EXPECT_TRUE(town.active("Hud/Picker"));
    EXPECT_TRUE(town.active("StationCam"));
    // By now the short release is over again, so the second visit has gone through the same hold,
    // release and hold as the first.
    town.run(0.25);
    EXPECT_TRUE(town.frozen(0));
}

TEST(Destinations, TheStationIgnoresACarNumberWithoutACar) {
    Destinations town(3);
    town.getInto(1);
    // The station looks the car up by the manager's number, not by the object that entered. Car1
    // does enter, but number 4 is beyond the three entries, 0 to 2, and nothing is parked.
    town.manager().CarNumInt = 4;
    town.enter("Station", "Car1");
    EXPECT_TRUE(
        town.logged("error: ColourChnageScript on Station has no entry 4 in Cars (it has 3)"));
    EXPECT_FALSE(town.active("Hud/Picker"));
    EXPECT_TRUE(town.active("Canvas/Car"));
    EXPECT_FALSE(town.frozen(1));

    // The apply button is shown by hand, as no parking took place. A confirmation that worked
    // would hide it and, at level 3, complete the level; neither may happen here.
    town.object("Hud/Apply").setActive(true);
    town.press("Hud/Apply");
    EXPECT_TRUE(town.active("Hud/Apply"));
    EXPECT_FALSE(town.logged("Level Complete Fun"));
}

} // namespace
} // namespace lifesim::test
