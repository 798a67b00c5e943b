// Walking up to a car, getting in and getting out: the get-in button and the current car number,
// what getting in and out switch, the half-second hold of the car left behind (paused and
// repeated), the car controls' opacity, and the configuration errors that stop an operation.
#include "cars_world.h"

namespace lifesim::test {
namespace {

// Compares by distance, not exactly: the exit's world position is worked out through a car that
// was moved and turned, and rounding can leave tiny differences.
bool near(Vec3 a, Vec3 b) {
    return Vec3::distance(a, b) < 1e-4f;
}

TEST(WalkingAndDriving, WalkingIntoACarsTriggerAndOutShowsAndHidesTheGetInButton) {
    CarsWorld town;
    town.enter("Car2/Trigger", "Walker/Boy");
    EXPECT_TRUE(town.active("Canvas/GetIn"));
    EXPECT_EQ(town.manager().CarNumInt, 2);

    town.exit("Car2/Trigger", "Walker/Boy");
    EXPECT_FALSE(town.active("Canvas/GetIn"));
    // Leaving the trigger hides the button but keeps the number, so the manager still holds 2 with
    // nobody beside a car.
    EXPECT_EQ(town.manager().CarNumInt, 2);

    // Only the walking character counts.
    town.enter("Car1/Trigger", "Stranger");
    // Car1's trigger would make the number 1 if these two counted, so a number still at 2 shows
    // that both were ignored.
    town.enter("Car1/Trigger", "Car0");
    EXPECT_FALSE(town.active("Canvas/GetIn"));
    EXPECT_EQ(town.manager().CarNumInt, 2);
}

TEST(WalkingAndDriving, GettingInHandsTheControlsToThatCar) {
    CarsWorld town;
    town.getInto(1);

    EXPECT_TRUE(town.logged("CarsControls"));
    EXPECT_FALSE(town.active("Walker"));
    EXPECT_TRUE(town.controller(1).canControl);
    // The cars on both sides of number 1 are checked too, so an index off by one or a loop that
    // enables every car would fail here.
    EXPECT_FALSE(town.controller(0).canControl);
    EXPECT_FALSE(town.controller(2).canControl);
    EXPECT_EQ(town.component<Minimap>("MiniMap").target, &town.object("Car1"));
    EXPECT_EQ(town.component<CarCamera>("CarCam").target, &town.object("Car1"));
    EXPECT_TRUE(town.active("CarCam"));
    EXPECT_TRUE(town.active("Canvas/Car"));
    EXPECT_FALSE(town.active("Car1/Marker"));
    EXPECT_TRUE(town.active("Car0/Marker"));
    // The get-in button's own bindings hide the walking HUD and the button.
    EXPECT_FALSE(town.active("Canvas/Walk"));
    EXPECT_FALSE(town.active("Canvas/GetIn"));
}

TEST(WalkingAndDriving, ActionFunctionGetsInWithoutTouchingTheWalker) {
    CarsWorld town;
    town.enter("Car0/Trigger", "Walker/Boy");
    // This path switches control, camera target and marker as getting in by the button does, but
    // Walker stays active, unlike after getInto.
    town.manager().ActionFunction();
    EXPECT_TRUE(town.active("Walker"));
    EXPECT_TRUE(town.controller(0).canControl);
    EXPECT_EQ(town.component<CarCamera>("CarCam").target, &town.object("Car0"));
    EXPECT_FALSE(town.active("Car0/Marker"));
}

TEST(WalkingAndDriving, GettingInWithoutTheWalkerInTheTriggerHidesNobody) {
    CarsWorld town;
    // Sets the number by hand with no trigger event before it: the number alone picks the car,
    // while hiding Walker depends on the trigger having been entered.
    town.manager().CarNumInt = 2;
    town.manager().ActionButtonToStrtCar();
    EXPECT_TRUE(town.active("Walker"));
    EXPECT_TRUE(town.controller(2).canControl);
    EXPECT_TRUE(town.active("CarCam"));
}

TEST(WalkingAndDriving, GettingOutStandsTheWalkerAtTheExitAndHoldsTheCarHalfASecond) {
    CarsWorld town;
    town.getInto(1);
    // The car is moved and turned after the walker got in, so the exit's pose differs from the
    // place of entry and a pose remembered from then cannot pass.
    town.object("Car1").transform().setPosition({40, 0, 25}); // driven somewhere
    town.object("Car1").transform().setEulerAngles({0, 30, 0});
    town.body(1).setVelocity({0, 0, 12});

    EXPECT_TRUE(town.press("Canvas/Car/Leave"));
    EXPECT_TRUE(town.logged("num1"));
    EXPECT_FALSE(town.controller(1).canControl);
    EXPECT_TRUE(town.frozen(1));
    EXPECT_EQ(town.body(1).velocity(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(town.active("Car1/Marker"));
    EXPECT_EQ(town.component<Minimap>("MiniMap").target, &town.object("Walker/Boy"));
    EXPECT_TRUE(town.active("HumanCam"));
    EXPECT_TRUE(town.active("Canvas/Walk"));
    EXPECT_FALSE(town.active("CarCam"));
    EXPECT_FALSE(town.active("Canvas/Car"));
    EXPECT_EQ(town.manager().CarStoreObjl, &town.object("Car1"));

    Transform& boy = town.object("Walker/Boy").transform();
    Transform& exit = town.object("Car1/Exit").transform();
    EXPECT_TRUE(near(boy.position(), exit.position()));
    EXPECT_LT(Quat::angle(boy.rotation(), exit.rotation()), 0.01f);
    EXPECT_TRUE(near(boy.forward(), exit.forward()));
    EXPECT_TRUE(town.active("Walker")); // the leave button's binding

    // 0.49 s is still inside the hold and another 0.01 s makes 0.5, which pins the release from
    // both sides.
    town.run(0.49);
    EXPECT_TRUE(town.frozen(1));
    town.run(0.01);
    EXPECT_FALSE(town.frozen(1));
}

TEST(WalkingAndDriving, APauseHoldsTheCarLeftBehindUntilHalfASecondOfPlay) {
    CarsWorld town;
    town.getInto(1);
    town.run(0.2);
    town.manager().RemoveFromCarFunction();
    town.run(0.2);
    town.world().setTimeScale(0);
    // Play adds up to 0.2 s before the pause and 0.29 s after it, 0.49 in all, so the car is still
    // held; the last 0.01 s reaches 0.5. The 3 s at time scale 0 add nothing.
    town.run(3);
    EXPECT_TRUE(town.frozen(1));
    town.world().setTimeScale(1);
    town.run(0.29);
    EXPECT_TRUE(town.frozen(1));
    town.run(0.01);
    EXPECT_FALSE(town.frozen(1));
}

TEST(WalkingAndDriving, GettingOutTwiceFreesTheCarHalfASecondAfterTheFirst) {
    CarsWorld town;
    town.getInto(0);
    town.manager().RemoveFromCarFunction();
    town.run(0.3);
    town.manager().RemoveFromCarFunction();
    // 0.3 + 0.2 = 0.5 s after the first call the car is free, though the second call's hold runs
    // until 0.3 + 0.5 = 0.8 s.
    town.run(0.2);
    EXPECT_FALSE(town.frozen(0));
    town.run(0.3); // the second hold ends on a car already free
    EXPECT_FALSE(town.frozen(0));
    EXPECT_EQ(town.countLog("num0"), 2);
}

TEST(WalkingAndDriving, TheCarControlsFadeOutAndInWithoutBeingSwitchedOff) {
    CarsWorld town;
    town.getInto(0);
    auto& controls = town.component<CanvasGroup>("Canvas/Car/Controls");
    town.manager().HideRccCanvas();
    EXPECT_EQ(controls.alpha, 0);
    EXPECT_TRUE(town.active("Canvas/Car/Controls"));
    town.manager().ShowCanvas();
    EXPECT_EQ(controls.alpha, 1);
}

TEST(WalkingAndDriving, ACarNumberWithoutACarStopsAtTheFirstMissingEntry) {
    CarsWorld town;
    town.getInto(1);
    town.manager().CarNumInt = 7; // written by a villa asset trigger

    // With three cars the valid numbers are 0 to 2, so 7 has no entry. The call logs the number
    // and moves the minimap first, then stops at the lookup, which leaves car 1 under control and
    // its camera on.
    town.manager().RemoveFromCarFunction();
    EXPECT_TRUE(town.logged("num7"));
    EXPECT_TRUE(town.logged("error: GameManager on GameManager has no entry 7 in RccCarsForReal "
                            "(it has 3)"));
    // The minimap step came before the missing entry; nothing after it happened.
    EXPECT_EQ(town.component<Minimap>("MiniMap").target, &town.object("Walker/Boy"));
    EXPECT_TRUE(town.controller(1).canControl);
    EXPECT_TRUE(town.active("CarCam"));
    EXPECT_FALSE(town.frozen(1));

    town.manager().ActionButtonToStrtCar();
    EXPECT_TRUE(
        town.logged("error: GameManager on GameManager has no entry 7 in RccCars (it has 3)"));
    // Still one, from getInto: the failed attempt stopped before it logged this line.
    EXPECT_EQ(town.countLog("CarsControls"), 1);
}

} // namespace
} // namespace lifesim::test
