// The main menu's remove-ads panel: it shows the store's price, and its buy button asks the store
// for the purchase. A purchase that succeeds removes the ads through the menu's removeAdsFunctoin
// and closes the panel; one that is cancelled or fails says so on the panel and changes nothing.
//
// The remove-ads button opens it (scene data binds Open next to btn_RemoveAds); the buy button is
// usable once the price is known and while no purchase is under way.
#pragma once

#include "game/menus/main_menu_ui.h"
#include "platform/object.h"
#include "platform/purchases/purchases_sdk.h"
#include "platform/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

class RemoveAdsPanel : public Component {
    LIFESIM_COMPONENT(RemoveAdsPanel)
public:
    Ref<MainMenuUI> menu;  // whose removeAdsFunctoin a purchase calls
    Ref<Text> PriceText;   // "Remove all ads for $1.99"
    Ref<Text> StatusText;  // how the purchase is going, or how it ended
    Ref<Button> BuyButton; // asks the store for the purchase

    void Open();  // shows the panel, with no status
    void Close(); // hides it; a purchase under way still ends in the store
    void Buy();

    static void describe(Describe<RemoveAdsPanel>& d) {
        d.field("menu", &RemoveAdsPanel::menu)
            .field("PriceText", &RemoveAdsPanel::PriceText)
            .field("StatusText", &RemoveAdsPanel::StatusText)
            .field("BuyButton", &RemoveAdsPanel::BuyButton);
        d.op("Open", &RemoveAdsPanel::Open)
            .op("Close", &RemoveAdsPanel::Close)
            .op("Buy", &RemoveAdsPanel::Buy);
    }

protected:
    void onUpdate() override;

private:
    void showStatus(const std::string& text);
    void purchaseEnded(PurchaseResult result, const std::string& message);
};

} // namespace lifesim
