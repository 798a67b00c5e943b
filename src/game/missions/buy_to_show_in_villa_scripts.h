// A thing for sale for the villa (a car, say). While the walking character ("HPlayer") stands in
// the volume the buy button shows, and the gameplay manager's CarNumInt names this asset (a). The
// buy button calls the manager's BuyAssetToShowInVelly, which calls PurchaseButtonFunction of the
// asset entered last: the bought item and the purchase message show, "Asset" + CarNumInt is
// stored as 1 and flushed at once (before any wait, so a purchase survives the game being killed
// a moment later), the item's camera shows for 2 s, the volume retires, and 0.5 s later the level
// completes. Every later gameplay scene shows the bought asset in the villa (GameManager).
#pragma once

#include "platform/object.h"

namespace lifesim {

class BuyToShowInVillaScripts : public Component {
    LIFESIM_COMPONENT(BuyToShowInVillaScripts)
public:
    Ref<GameObject> BuyButton;    // shown while the walking character is inside
    Ref<GameObject> CartoOPen;    // the bought item, shown by the purchase
    Ref<GameObject> CamToShow;    // the item's camera view, shown for 2 s
    Ref<GameObject> PurchaseText; // the purchase message, shown for 2 s
    // Read by nothing.
    Ref<GameObject> LevelCompleteTriger;
    Ref<GameObject> CamLevelComplete;
    Ref<GameObject> InstrctionToShow;
    int a = 0; // the asset's number: its entry in the manager's arrays and in its stored key

    void PurchaseButtonFunction();
    Sequence DelayInCameras();

    static void describe(Describe<BuyToShowInVillaScripts>& d) {
        d.field("BuyButton", &BuyToShowInVillaScripts::BuyButton)
            .field("CartoOPen", &BuyToShowInVillaScripts::CartoOPen)
            .field("CamToShow", &BuyToShowInVillaScripts::CamToShow)
            .field("PurchaseText", &BuyToShowInVillaScripts::PurchaseText)
            .field("LevelCompleteTriger", &BuyToShowInVillaScripts::LevelCompleteTriger)
            .field("CamLevelComplete", &BuyToShowInVillaScripts::CamLevelComplete)
            .field("InstrctionToShow", &BuyToShowInVillaScripts::InstrctionToShow)
            .field("a", &BuyToShowInVillaScripts::a);
        d.op("PurchaseButtonFunction", &BuyToShowInVillaScripts::PurchaseButtonFunction)
            .op("DelayInCameras", &BuyToShowInVillaScripts::DelayInCameras);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace lifesim
