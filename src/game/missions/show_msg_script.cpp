/*
 * Entry and exit of the car both start DelayInsText, which shows the panel, waits, then hides it
 * and switches this object off. Only entry writes the text.
 */
#include "game/missions/show_msg_script.h"

#include "game/missions/mission_links.h"
#include "platform/physics/collider.h"

namespace lifesim {

void ShowMsgScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("player")) return;
    if (!require(InstText, "InstText")) return;
    InstText->text = InsString;
    startSequence("DelayInsText");
}

void ShowMsgScript::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("player")) return;
    startSequence("DelayInsText");
}

Sequence ShowMsgScript::DelayInsText() {
    GameObject* panel = messagePanel();
    if (!panel) co_return;
    panel->setActive(true);
    co_await WaitForSeconds{5};

    // Looked up again because the label or its parent may have gone during the wait, which would
    // leave the earlier pointer stale.
    panel = messagePanel();
    if (!panel) co_return;
    panel->setActive(false);
    gameObject().setActive(false); // ends every timer still running here, and the reactions
}

GameObject* ShowMsgScript::messagePanel() const {
    if (!require(InstText, "InstText")) return nullptr;
    return labelBox(*this, *InstText, "InstText");
}

} // namespace lifesim
