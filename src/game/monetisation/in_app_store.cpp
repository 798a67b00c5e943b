/*
 * Talks to the engine's purchases service through callbacks, each holding a Ref to the store and
 * stopping when that reads empty. Prices land in prices_, while a restored remove-ads product, or
 * a sale with nobody left to answer, ends in grant. The purchasing_ flag is taken by purchase and
 * released by its callback.
 */
#include "game/monetisation/in_app_store.h"

#include "game/progress/preferences.h"
#include "platform/engine.h"

#include <algorithm>

namespace lifesim {

namespace {

const char* resultText(PurchaseResult result) {
    switch (result) {
    case PurchaseResult::Succeeded: return "succeeded";
    case PurchaseResult::Cancelled: return "was cancelled";
    case PurchaseResult::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

} // namespace

void InAppStore::onCreated() {
    // Only a store of the same engine counts as a duplicate; one left from another engine is
    // replaced.
    if (InAppStore* registered = _instance.get();
        registered && registered != this && &registered->engine() == &engine())
        return; // a second store (its scene loaded again) asks nothing
    _instance = this;
    engine().dontDestroyOnLoad(gameObject());
    RestorePurchases();
}

InAppStore* InAppStore::Instance(Engine& engine) {
    // A store left registered by another game (a test's) is not this game's.
    if (InAppStore* registered = _instance.get(); registered && &registered->engine() == &engine)
        return registered;
    InAppStore* found = engine.findObjectOfType<InAppStore>();
    if (found) _instance = found;
    return found;
}

void InAppStore::RestorePurchases() {
    if (removeAdsProduct.empty()) {
        logError(": removeAdsProduct is empty, expected the store's product that removes the ads");
        return;
    }
    Ref<InAppStore> self = this;
    engine().purchases().queryProducts({removeAdsProduct},
                                       [self](const std::vector<Product>& onSale) {
                                           if (!self) return;
                                           // Asking again overwrites prices by id; a product
                                           // absent from the answer keeps its earlier price.
                                           for (const Product& p : onSale)
                                               self->prices_[p.id] = p.priceText;
                                       });
    engine().purchases().restorePurchases([self](const std::vector<std::string>& owned) {
        if (!self) return;
        for (const std::string& id : owned) {
            if (id != self->removeAdsProduct) continue;
            // While the flag is set, repeated restores neither log nor write it again.
            if (Preferences::Instance()->RemoveAds() != 0) continue; // nothing to restore
            self->log("Purchase restored: " + id);
            self->grant(id);
        }
    });
}

std::string InAppStore::priceOf(const std::string& productId) const {
    auto at = prices_.find(productId);
    return at == prices_.end() ? std::string() : at->second;
}

bool InAppStore::purchase(const std::string& productId, Ref<Component> asker, PurchaseDone done) {
    if (purchasing_) return false;
    // Set before the call, so an answer delivered during it is not overwritten.
    purchasing_ = true;
    Ref<InAppStore> self = this;
    engine().purchases().purchase(
        productId,
        [self, productId, asker, done](PurchaseResult result, const std::string& message) {
            if (!self) return;
            // Released before done runs, so done may start another purchase.
            self->purchasing_ = false;
            self->log("Purchase of " + productId + " " + resultText(result) +
                      (message.empty() ? "" : ": " + message));
            // With the asker present, done receives every result, success included, and grant is
            // skipped: done itself must give the player what was bought.
            if (asker && done) {
                done(result, message);
                return;
            }
            if (result == PurchaseResult::Succeeded) self->grant(productId);
        });
    return true;
}

// What owning a product gives the player.
void InAppStore::grant(const std::string& productId) {
    if (productId == removeAdsProduct) Preferences::Instance()->setRemoveAds(1);
}

} // namespace lifesim
