/*
 * Maps entries and exits of two tags onto one boolean of the pole's Animator, with both callbacks
 * going through setPoleUp.
 */
#include "game/missions/pole_anm_script.h"

#include "game/gameplay/config_error.h"
#include "platform/physics/collider.h"

namespace lifesim {

void PoleAnmScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("HPlayer")) {
        // The walking character's entry writes this line; the car's raises the pole without it.
        log("Trigerh");
        setPoleUp(true);
    } else if (other.gameObject().compareTag("player")) {
        setPoleUp(true);
    }
}

void PoleAnmScript::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("HPlayer") || other.gameObject().compareTag("player"))
        setPoleUp(false);
}

void PoleAnmScript::setPoleUp(bool up) {
    if (!require(PoleAnm, "PoleAnm")) return;
    PoleAnm->setBool("PolUp", up);
}

} // namespace lifesim
