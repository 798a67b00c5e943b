/*
 * Runs a sale from the offer to the end of the level. Entry fills in the offer, records this
 * property with the manager and slides the dialog in; exit slides it out through the same
 * slideDialog. PurchaseFunctionOnButton opens the gates and starts DelayInCutScen, which does the
 * rest on a timer.
 */
#include "game/missions/purchasing_trigers_and_animations.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/texts.h"
#include "platform/tween.h"

namespace lifesim {

void PurchasingTrigersAndAnimations::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    // The message doubles as the filter: another tag gives null, and the handler returns before it
    // touches the dialog.
    const char* message = tag == "HPlayer"  ? "TrigerHuman"
                          : tag == "player" ? "TrigerCar"
                                            : nullptr;
    if (!message) return;

    if (!require(DialogToBuy, "DialogToBuy")) return;
    GameObject* offer = DialogToBuy->child(0);
    // A missing child and a child without a Text both end as a null label, so one error covers
    // both.
    Text* offerLabel = offer ? offer->getComponent<Text>() : nullptr;
    if (!offerLabel) {
        logError("finds no Text on the first child of DialogToBuy (" + DialogToBuy->path() + ")");
        return;
    }
    offerLabel->text = InstText;
    GameManager* manager = gameManager(*this);
    if (!manager) return;
    // Set before the dialog slides in, so the manager already knows the property when the offer
    // appears; without a manager the dialog stays where it is.
    manager->PropertyPurchaseInt = a;
    log(message);
    OPenDialogPanel();
}

void PurchasingTrigersAndAnimations::onTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "HPlayer" || tag == "player") CloseDialogPanel();
}

void PurchasingTrigersAndAnimations::OPenDialogPanel() {
    slideDialog(300);
}

void PurchasingTrigersAndAnimations::CloseDialogPanel() {
    slideDialog(-403);
}

void PurchasingTrigersAndAnimations::slideDialog(float x) {
    if (!require(DialogToBuy, "DialogToBuy")) return;
    engine().tweens().moveX(DialogToBuy->transform(), x, 1, false);
}

void PurchasingTrigersAndAnimations::PurchaseFunctionOnButton() {
    // Without Gates the purchase stops here: the dialog stays and no sequence starts.
    if (!require(Gates, "Gates")) return;
    Gates->setActive(false);
    CloseDialogPanel();
    startSequence("DelayInCutScen");
    log("PurchasingDialogAnm");
}

Sequence PurchasingTrigersAndAnimations::DelayInCutScen() {
    if (!require(InstructionText, "InstructionText")) co_return;
    GameObject* messageBox = labelBox(*this, *InstructionText, "InstructionText");
    if (!messageBox) co_return;
    messageBox->setActive(true);
    InstructionText->text = engine().texts().text("plot.yours");
    if (!require(CutScenToShow, "CutScenToShow")) co_return;
    CutScenToShow->setActive(true);
    co_await WaitForSeconds{3};

    // Read again after the wait: what has gone meanwhile reads empty.
    if (!require(CutScenToShow, "CutScenToShow")) co_return;
    CutScenToShow->setActive(false);
    if (!require(InstructionText, "InstructionText")) co_return;
    // The box is looked up again, since the pointer taken before the 3 s wait may no longer be
    // valid.
    messageBox = labelBox(*this, *InstructionText, "InstructionText");
    if (!messageBox) co_return;
    messageBox->setActive(false);
    co_await WaitForSeconds{0.5};

    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
    log("LevelComplete");
    // Switched off after the last wait, because an inactive object's sequence ends at its next
    // wait. This step runs even when no manager was found to complete the level.
    gameObject().setActive(false);
}

} // namespace lifesim
