// The application store's in-app purchase SDK: the products on sale with their prices, buying one,
// and the products the player's account already owns (restored on a new install). A component
// reaches it through engine().purchases().
//
// Every answer arrives on the main thread in a later frame, never from inside the call that asked.
// A callback may outlive whoever asked: a caller that can go away captures a Ref to itself and
// checks it. The SDK outlives the world.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lifesim {

struct Product {
    std::string id;        // the store's product identifier, "remove_ads"
    std::string priceText; // the price as the store shows it, with its currency: "$1.99"
};

enum class PurchaseResult { Succeeded, Cancelled, Failed };

class PurchasesSdk {
public:
    using ProductsCallback = std::function<void(const std::vector<Product>& onSale)>;
    // message: the store's reason when the purchase failed; empty otherwise.
    using PurchaseCallback = std::function<void(PurchaseResult result, const std::string& message)>;
    using RestoreCallback = std::function<void(const std::vector<std::string>& ownedProductIds)>;

    virtual ~PurchasesSdk() = default;

    // The products among these that are on sale; ids the store does not know are left out.
    virtual void queryProducts(std::vector<std::string> productIds, ProductsCallback done) = 0;
    // Asks the player to buy the product. Succeeded means the account owns it now.
    virtual void purchase(std::string productId, PurchaseCallback done) = 0;
    // The products the account owns, bought on this install or an earlier one.
    virtual void restorePurchases(RestoreCallback done) = 0;
};

} // namespace lifesim
