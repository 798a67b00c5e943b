#include "game/menus/remove_ads_panel.h"

#include "game/monetisation/in_app_store.h"
#include "game/progress/preferences.h"
#include "platform/engine.h"
#include "platform/texts.h"

namespace lifesim {

void RemoveAdsPanel::Open() {
    gameObject().setActive(true);
    showStatus("");
    onUpdate(); // the price at once, not a frame later
}

void RemoveAdsPanel::Close() {
    gameObject().setActive(false);
}

// The price comes from the store when it answers, so the panel looks again every frame it is open.
// Ads removed meanwhile (a purchase restored from an earlier install) leave nothing to sell.
void RemoveAdsPanel::onUpdate() {
    if (Preferences::Instance()->RemoveAds() != 0) {
        Close();
        return;
    }
    InAppStore* store = InAppStore::Instance(engine());
    const std::string price = store ? store->priceOf(store->removeAdsProduct) : std::string();
    if (PriceText)
        PriceText->text = !store          ? engine().texts().text("removeAds.noStore")
                          : price.empty() ? engine().texts().text("removeAds.askingPrice")
                                          : engine().texts().text("removeAds.price", {price});
    if (BuyButton) BuyButton->interactable = !price.empty() && !store->purchasing();
}

void RemoveAdsPanel::Buy() {
    InAppStore* store = InAppStore::Instance(engine());
    if (!store || store->priceOf(store->removeAdsProduct).empty()) return;
    if (!menu) {
        // Nothing is charged for a purchase that could not be granted.
        logError(
            ": menu is not set, expected the MainMenuUI whose removeAdsFunctoin a purchase calls");
        return;
    }
    Ref<RemoveAdsPanel> self = this;
    bool asked = store->purchase(store->removeAdsProduct, self,
                                 [self](PurchaseResult result, const std::string& message) {
                                     if (self) self->purchaseEnded(result, message);
                                 });
    if (asked) showStatus(engine().texts().text("removeAds.waiting"));
    onUpdate();
}

void RemoveAdsPanel::purchaseEnded(PurchaseResult result, const std::string& message) {
    switch (result) {
    case PurchaseResult::Succeeded:
        if (menu) menu->removeAdsFunctoin();
        Close();
        break;
    case PurchaseResult::Cancelled: showStatus(engine().texts().text("removeAds.cancelled")); break;
    case PurchaseResult::Failed:
        showStatus(message.empty() ? engine().texts().text("removeAds.failed")
                                   : engine().texts().text("removeAds.failedWhy", {message}));
        break;
    }
    onUpdate();
}

void RemoveAdsPanel::showStatus(const std::string& text) {
    if (StatusText) StatusText->text = text;
}

} // namespace lifesim
