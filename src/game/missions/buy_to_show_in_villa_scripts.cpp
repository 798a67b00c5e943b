/*
 * Entering the volume records the asset's number in the gameplay manager and shows the buy button;
 * the purchase then reads the number back from the manager, stores it and starts a timed sequence
 * that ends with the level's completion. The manager's CarNumInt is thus the state that links the
 * trigger to the purchase.
 */
#include "game/missions/buy_to_show_in_villa_scripts.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "game/progress/progress_keys.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/physics/collider.h"

namespace lifesim {

void BuyToShowInVillaScripts::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "HPlayer") return;
    GameManager* manager = gameManager(*this);
    if (!manager) return;
    // Set before the button shows, so a press finds the number in place.
    manager->CarNumInt = a;
    if (!require(BuyButton, "BuyButton")) return;
    BuyButton->setActive(true);
}

// Leaving hides the button but keeps CarNumInt, which goes on naming this asset until another
// volume is entered.
void BuyToShowInVillaScripts::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() != "HPlayer") return;
    if (!require(BuyButton, "BuyButton")) return;
    BuyButton->setActive(false);
}

void BuyToShowInVillaScripts::PurchaseButtonFunction() {
    if (!require(CartoOPen, "CartoOPen")) return;
    CartoOPen->setActive(true);
    if (!require(PurchaseText, "PurchaseText")) return;
    PurchaseText->setActive(true);

    // The number the manager holds now: the asset volume entered last.
    GameManager* manager = gameManager(*this);
    if (!manager) return;
    KeyValueStore& store = KeyValueStore::shared();
    store.setInt(progress_keys::assetKey(manager->CarNumInt), 1);
    store.flush();
    // A failed save is only logged: the camera view and the level's completion follow all the
    // same.
    if (store.lastFlushFailed())
        logError("could not save the purchase of asset " + std::to_string(manager->CarNumInt) +
                 " (the progress store was not written)");

    startSequence("DelayInCameras");
}

Sequence BuyToShowInVillaScripts::DelayInCameras() {
    if (!require(CamToShow, "CamToShow")) co_return;
    CamToShow->setActive(true);
    co_await WaitForSeconds{2};

    if (!require(PurchaseText, "PurchaseText")) co_return;
    PurchaseText->setActive(false);
    // Tested again because 2 s have passed since the first test.
    if (!require(CamToShow, "CamToShow")) co_return;
    CamToShow->setActive(false);
    BoxCollider* volume = ownBoxCollider(*this);
    if (!volume) co_return;
    // With the box off, walking in here again no longer brings up the buy button.
    volume->setEnabled(false);
    GameObject* child = ownFirstChild(*this);
    if (!child) co_return;
    child->setActive(false);
    co_await WaitForSeconds{0.5};

    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
}

} // namespace lifesim
