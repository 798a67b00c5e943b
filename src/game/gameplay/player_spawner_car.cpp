#include "game/gameplay/player_spawner_car.h"

#include "game/gameplay/game_manager.h"

namespace lifesim {

void PlayerSpawnerCar::onFirstFrame() {
    if (!GameManager::_instance) {
        log("error: PlayerSpawnerCar on " + gameObject().path() +
            " finds no GameManager to tell which character walks");
        return;
    }
    GameManager::_instance->PlayerObj = ControllerToShow;

    if (unset(HideController.get(), "HideController")) return;
    HideController->setActive(false);

    if (!If_Hide) {
        if (unset(FreeLookCam.get(), "FreeLookCam") ||
            unset(ControllerToShow.get(), "ControllerToShow"))
            return;
        FreeLookCam->setTarget(&ControllerToShow->transform());
    }

    if (IsCar) {
        if (unset(Car.get(), "Car") || unset(TransformObj.get(), "TransformObj")) return;
        Car->transform().setPosition(TransformObj->transform().position());
        Car->transform().setRotation(TransformObj->transform().rotation());
    }

    if (If_Hide) {
        if (unset(Groom.get(), "Groom")) return;
        Groom->setActive(true);
        HideController->setActive(false);
        if (unset(ControllerToShow.get(), "ControllerToShow")) return;
        ControllerToShow->setActive(false);
        if (unset(FreeLookCam.get(), "FreeLookCam")) return;
        FreeLookCam->setTarget(&Groom->transform());
    }
}

bool PlayerSpawnerCar::unset(const void* reference, const char* field) const {
    if (reference) return false;
    log("error: PlayerSpawnerCar on " + gameObject().path() + " has no " + field + " set");
    return true;
}

} // namespace lifesim
