#include "game/missions/script_tochange_controls.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/physics/collider.h"

namespace lifesim {

void ScriptTochangeControls::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Jani")) return;
    Obj = &other.gameObject();
    if (!fadeScreen(*this, 1)) return;
    startSequence("DelayInChangeCam");
}

Sequence ScriptTochangeControls::DelayInChangeCam() {
    co_await WaitForSeconds{0.5};

    // One step: switching this object off ends the sequence only at its next wait, so the
    // hand-over below still runs.
    if (!require(Obj, "Obj (the object that entered)")) co_return;
    Obj->setActive(false);
    gameObject().setActive(false);
    GameManager* manager = gameManager(*this);
    if (!manager) co_return;
    manager->ActionFunction();
    manager->ShowCanvas();
    if (!require(Next_Obj, "Next_Obj")) co_return;
    Next_Obj->setActive(true);
}

} // namespace lifesim
