/*
 * Shows the prompt and button on the walking character's entry and takes the button away on exit;
 * the tag checks keep other objects from changing the display.
 */
#include "game/missions/obj_picker_script.h"

#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/texts.h"

namespace lifesim {

void Obj_pickerScript::onTriggerEnter(Collider& other) {
    log(other.gameObject().tag());
    if (!other.gameObject().compareTag("HPlayer")) return;

    if (!require(Ins_text, "Ins_text")) return;
    GameObject* panel = labelBox(*this, *Ins_text, "Ins_text");
    if (!panel) return;
    panel->setActive(true);
    Ins_text->text = engine().texts().text("newspaper.pickUp");
    // Checked after the prompt is up, so a missing button still leaves the prompt showing.
    if (!require(Pick_button, "Pick_button")) return;
    Pick_button->setActive(true);
}

void Obj_pickerScript::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("HPlayer")) return;
    if (!require(Pick_button, "Pick_button")) return;
    Pick_button->setActive(false);
}

} // namespace lifesim
