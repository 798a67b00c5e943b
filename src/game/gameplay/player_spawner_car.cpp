/*
 * Applies a level's character, car and camera set-up once, in a fixed order. Each reference is
 * checked just before its step, so a missing one ends the set-up there and leaves the earlier
 * steps in effect.
 */
#include "game/gameplay/player_spawner_car.h"

#include "game/gameplay/game_manager.h"

namespace lifesim {

void PlayerSpawnerCar::onFirstFrame() {
    if (!GameManager::_instance) {
        logError("finds no GameManager to tell which character walks");
        return;
    }
    // Assigned before any check, so the manager receives ControllerToShow even if a later step
    // stops.
    GameManager::_instance->PlayerObj = ControllerToShow;

    if (!require(HideController, "HideController")) return;
    HideController->setActive(false);

    if (!If_Hide) {
        if (!require(FreeLookCam, "FreeLookCam") || !require(ControllerToShow, "ControllerToShow"))
            return;
        FreeLookCam->setTarget(&ControllerToShow->transform());
    }

    // IsCar and If_Hide are independent: with both set, the car is parked first and Groom then
    // replaces the walker.
    if (IsCar) {
        if (!require(Car, "Car") || !require(TransformObj, "TransformObj")) return;
        Car->transform().setPosition(TransformObj->transform().position());
        Car->transform().setRotation(TransformObj->transform().rotation());
    }

    if (If_Hide) {
        if (!require(Groom, "Groom")) return;
        Groom->setActive(true);
        HideController->setActive(false);
        if (!require(ControllerToShow, "ControllerToShow")) return;
        ControllerToShow->setActive(false);
        if (!require(FreeLookCam, "FreeLookCam")) return;
        FreeLookCam->setTarget(&Groom->transform());
    }
}

} // namespace lifesim
