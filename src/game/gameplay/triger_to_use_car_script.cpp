/*
 * Links a car's trigger zone to the gameplay manager and carries out the switch from walking to
 * driving. Entering the zone offers the get-in button and remembers who entered; both get-in
 * operations then share getIn, which hands the minimap, the controls, the camera and the HUD to
 * the car.
 */
#include "game/gameplay/triger_to_use_car_script.h"

#include "game/gameplay/config_error.h"
#include "game/gameplay/game_manager.h"
#include "platform/minimap.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/car_controller.h"

namespace lifesim {

// ---- walking up to the car ----

void TrigerToUSecarScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("HPlayer")) return;
    GameManager* manager = GameManager::_instance;
    if (!manager) {
        logError("finds no GameManager to show the get-in button");
        return;
    }
    manager->ActionButtonActive();
    manager->CarNumInt = a;
    // Kept for getIn, which hides this object's parent. Leaving the zone does not clear it, so it
    // names the last walker to have entered.
    StoreOtherGameObj = &other.gameObject();
}

void TrigerToUSecarScript::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("HPlayer")) return;
    GameManager* manager = GameManager::_instance;
    if (!manager) {
        logError("finds no GameManager to hide the get-in button");
        return;
    }
    manager->ActionButtonDeActive(); // CarNumInt keeps this car's number
}

// ---- getting in ----

void TrigerToUSecarScript::ActionButton() {
    getIn(true);
}

// For callers that have already hidden the walker: everything else happens as in ActionButton.
void TrigerToUSecarScript::ActionFunction() {
    getIn(false);
}

// The steps run in order without rollback. If CameraRcc is unset, for example, the car already
// accepts control and the walker may be hidden, but the camera and HUD have not switched.
void TrigerToUSecarScript::getIn(bool hideWalker) {
    log("CarsControls");

    GameObject* car = gameObject().parent();
    if (!car) {
        logError("has no parent object: the car the trigger belongs to");
        return;
    }
    if (!require(MiniMapCamera, "MiniMapCamera")) return;
    Minimap* minimap = componentOn<Minimap>(*this, *MiniMapCamera, "MiniMapCamera");
    if (!minimap) return;
    minimap->setTarget(car);

    CarController* controller = componentOn<CarController>(*this, *car, "the car");
    if (!controller) return;
    controller->setCanControl(true);

    // Without an "HPlayer" having entered there is nothing to hide.
    if (hideWalker && StoreOtherGameObj) {
        // The tagged object is the one that touched the trigger; its parent is what gets hidden.
        // Without a parent, nothing is hidden.
        if (GameObject* walker = StoreOtherGameObj->parent()) walker->setActive(false);
    }

    if (!require(CameraRcc, "CameraRcc")) return;
    CarCamera* camera = componentOn<CarCamera>(*this, *CameraRcc, "CameraRcc");
    if (!camera) return;
    // The target is set before the camera object is activated, so it already has this car when it
    // becomes active.
    camera->setTarget(car);

    CameraRcc->setActive(true);
    if (!require(RccCanVAS, "RccCanVAS")) return;
    RccCanVAS->setActive(true);
    if (!require(ParticlObj, "ParticlObj")) return;
    ParticlObj->setActive(false);
}

// Reverses the last step of getIn, which switches ParticlObj off.
void TrigerToUSecarScript::ActiveParticle() {
    if (!require(ParticlObj, "ParticlObj")) return;
    ParticlObj->setActive(true);
}

} // namespace lifesim
