// The game's in-app purchases: what is on sale and at what price, buying a product, and the
// products the player's account already owns. One per run; it sits on the ads manager's object in
// the splash scene, which survives scene changes, so an answer that comes after the player has left
// a screen still lands. Reached through Instance().
//
// On creation it asks the store for the prices and for what the account owns: a remove-ads
// purchase made on an earlier install (a new save folder) sets RemoveAds again.
//
// A purchase answers the screen that asked, while that screen is still there; a successful one
// whose screen has gone is granted here, so a paid purchase is never lost. One purchase at a time.
#pragma once

#include "platform/object.h"
#include "platform/purchases/purchases_sdk.h"
#include "platform/ref.h"

#include <functional>
#include <map>
#include <string>

namespace lifesim {

class InAppStore : public Component {
    LIFESIM_COMPONENT(InAppStore)
public:
    using PurchaseDone = std::function<void(PurchaseResult result, const std::string& message)>;

    std::string removeAdsProduct; // the store's product that removes the ads

    // The registered store. With none registered, the first one among the active objects of the
    // loaded scenes; null when there is none, and the caller offers nothing for sale.
    static InAppStore* Instance(Engine& engine);

    // The price of the product as the store shows it; empty until the store has told it.
    std::string priceOf(const std::string& productId) const;
    bool purchasing() const { return purchasing_; }
    // Asks the store to sell the product. When the store answers, done runs if asker is still
    // there; false, and nothing asked, while another purchase is under way.
    [[nodiscard]] bool purchase(const std::string& productId, Ref<Component> asker,
                                PurchaseDone done);

    // Asks again for the prices and for what the account owns.
    void RestorePurchases();

    static void describe(Describe<InAppStore>& d) {
        d.field("removeAdsProduct", &InAppStore::removeAdsProduct);
        d.op("RestorePurchases", &InAppStore::RestorePurchases);
    }

protected:
    void onCreated() override;

private:
    void grant(const std::string& productId);

    static inline Ref<InAppStore> _instance; // reads empty once the store is gone

    std::map<std::string, std::string> prices_; // product id -> price text
    bool purchasing_ = false;
};

} // namespace lifesim
