#include "engine/unavailable_purchases.h"

namespace lifesim {

namespace {

// Every callback is dropped: with no store there is nothing on sale, nothing to buy and nothing
// owned, and the game waits as it would for a store that is offline.
class NoPurchases : public PurchasesSdk {
public:
    void queryProducts(std::vector<std::string>, ProductsCallback) override {}
    void purchase(std::string, PurchaseCallback) override {}
    void restorePurchases(RestoreCallback) override {}
};

} // namespace

PurchasesSdk& unavailablePurchases() {
    static NoPurchases purchases;
    return purchases;
}

} // namespace lifesim
