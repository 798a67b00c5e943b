/*
 * Freezes the current car's rigid body on entry and releases it from a sequence, both through
 * holdCurrentCar, which finds the car from the manager's number at each call.
 */
#include "game/missions/stop_rcc_car_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace lifesim {

void StopRccCarScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("player")) return;
    // The timer starts only after a successful freeze, so a failed lookup leaves the volume ready
    // for the next entry.
    if (!holdCurrentCar(true)) return;
    startSequence("DelayInRCC");
}

Sequence StopRccCarScript::DelayInRCC() {
    co_await WaitForSeconds{1};
    if (!holdCurrentCar(false)) co_return;
    gameObject().setActive(false);
}

bool StopRccCarScript::holdCurrentCar(bool frozen) const {
    GameManager* manager = gameManager(*this);
    if (!manager) return false;
    GameObject* car = entryAt(*this, CarsParent, manager->CarNumInt, "CarsParent");
    if (!car) return false;
    Rigidbody* body = componentOn<Rigidbody>(*this, *car, "CarsParent entry");
    if (!body) return false;
    body->setConstraints(frozen ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
    return true;
}

} // namespace lifesim
