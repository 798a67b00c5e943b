/*
 * Runs each trigger entry through a chain of checks, where a failed step ends that entry. The box
 * collider's enabled flag records whether the volume is spent: retire clears it and onTriggerEnter
 * tests it first. LevelCompleteFunction uses none of that state and leaves its last step to a
 * sequence.
 */
#include "game/missions/triger_breakfast.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/texts.h"

namespace lifesim {

void Triger_breakfast::onTriggerEnter(Collider& other) {
    // A retired volume reports nothing more; an entry delivered in the same step as the one
    // that retired it is let go the same way.
    BoxCollider* volume = ownBoxCollider(*this);
    if (!volume || !volume->enabled()) return;

    const std::string& tag = other.gameObject().tag();
    log(tag);
    if (tag != "HPlayer") return;
    // Fading comes before retire, so a failed fade leaves the volume armed for another entry.
    if (!fadeScreen(*this, 1)) return;

    if (isBreakFast) {
        if (!retire()) return;
        if (!require(Breakfast_panel, "Breakfast_panel")) return;
        Breakfast_panel->setActive(true);
        return;
    }
    if (IsFlower || Isring) {
        if (!retire()) return;
        if (!fadeScreen(*this, 1)) return;
        if (!require(Anm, "Anm")) return;
        Anm->setActive(true);
    }
}

bool Triger_breakfast::retire() {
    BoxCollider* volume = ownBoxCollider(*this);
    if (!volume) return false;
    volume->setEnabled(false);
    GameObject* child = ownFirstChild(*this);
    if (!child) return false;
    child->setActive(false);
    return true;
}

void Triger_breakfast::LevelCompleteFunction() {
    GameManager* manager = gameManager(*this);
    if (!manager) return;
    manager->ShowInstruction(engine().texts().text("wardrobe.selected"));
    manager->LevelComplete();
    // The string must match the name that describe registers for DelyPanel.
    startSequence("DelyPanel");
}

Sequence Triger_breakfast::DelyPanel() {
    co_await WaitForSeconds{0.5};
    // Looked at after the wait, since the panel may go away during that half second.
    if (!require(PanelTohide, "PanelTohide")) co_return;
    PanelTohide->setActive(false);
}

} // namespace lifesim
