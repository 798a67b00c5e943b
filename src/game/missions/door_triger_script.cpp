/*
 * Enables the Animator held in DoorAnimator when an object tagged "HPlayer" enters, after checking
 * that the reference is filled in.
 */
#include "game/missions/door_triger_script.h"

#include "game/gameplay/config_error.h"
#include "platform/physics/collider.h"

namespace lifesim {

void DoorTriger_script::onTriggerEnter(Collider& other) {
    log(other.gameObject().tag());
    if (!other.gameObject().compareTag("HPlayer")) return;
    if (!require(DoorAnimator, "DoorAnimator")) return;
    DoorAnimator->setEnabled(true);
}

} // namespace lifesim
