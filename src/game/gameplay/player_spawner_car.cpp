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

    if (unset(HideController, "HideController")) return;
    HideController->setActive(false);

    if (!If_Hide) {
        if (unset(FreeLookCam, "FreeLookCam") || unset(ControllerToShow, "ControllerToShow"))
            return;
        FreeLookCam->setTarget(&ControllerToShow->transform());
    }

    if (IsCar) {
        if (unset(Car, "Car") || unset(TransformObj, "TransformObj")) return;
        Car->transform().setPosition(TransformObj->transform().position());
        Car->transform().setRotation(TransformObj->transform().rotation());
    }

    if (If_Hide) {
        if (unset(Groom, "Groom")) return;
        Groom->setActive(true);
        HideController->setActive(false);
        if (unset(ControllerToShow, "ControllerToShow")) return;
        ControllerToShow->setActive(false);
        if (unset(FreeLookCam, "FreeLookCam")) return;
        FreeLookCam->setTarget(&Groom->transform());
    }
}

bool PlayerSpawnerCar::unset(const void* reference, const char* field) const {
    if (reference) return false;
    log("error: PlayerSpawnerCar on " + gameObject().path() + " has no " + field + " set");
    return true;
}

} // namespace lifesim
