// An application store that sells made-up products, for the headless game and the tests. It answers
// the way the game sees a real store answer: on the main thread, in a later frame, after a
// configurable delay of real (unscaled) time, so a paused game still hears back.
//
//   queryProducts      answers latency seconds later with the configured products among those asked
//   purchase           answers latency seconds later with the configured result; a success adds the
//                      product to what the account owns
//   restorePurchases   answers latency seconds later with what the account owns
//
// The host pumps it once a frame with the frame's unscaled step; answers that fall due are
// delivered from the pump. Every purchase is reported as "PRODUCT ok|cancelled|failed" (a
// Purchase report), and a callback that throws as an Error report.
#pragma once

#include "platform/purchases/purchases_sdk.h"
#include "sdk/sdk_report.h"

#include <functional>
#include <string>
#include <vector>

namespace lifesim {

struct SimulatedPurchasesConfig {
    std::vector<Product> products = {{"remove_ads", "$1.99"}}; // what is on sale
    double latency = 0.5; // seconds from a request to its answer
    // How purchases answered from now on end: what the player does in the store's dialog.
    PurchaseResult result = PurchaseResult::Succeeded;
    std::string failure = "The payment was declined."; // the message of a failed purchase
    std::vector<std::string> owned; // products the account owns (on another install, say)
};

std::string_view purchaseResultName(PurchaseResult result); // "ok", "cancelled", "failed"

class SimulatedPurchases : public PurchasesSdk {
public:
    explicit SimulatedPurchases(SimulatedPurchasesConfig config = {});

    // Changes apply to answers delivered from now on.
    SimulatedPurchasesConfig& config() { return config_; }

    // Delivers the answers that fall due within this step; when a callback throws, the other
    // answers still arrive.
    void pump(double unscaledStep);
    void setReporter(SdkReporter reporter) { reporter_ = std::move(reporter); }

    bool owns(const std::string& productId) const;
    int purchaseCount() const { return purchases_; }

    // ---- PurchasesSdk ----
    void queryProducts(std::vector<std::string> productIds, ProductsCallback done) override;
    void purchase(std::string productId, PurchaseCallback done) override;
    void restorePurchases(RestoreCallback done) override;

private:
    struct Answer {
        double due;
        std::function<void()> deliver;
    };
    void later(std::function<void()> deliver);

    void report(SdkReport kind, const std::string& text) const {
        if (reporter_) reporter_(kind, text);
    }

    SimulatedPurchasesConfig config_;
    SdkReporter reporter_;
    double now_ = 0;
    int purchases_ = 0;
    std::vector<Answer> answers_;
};

} // namespace lifesim
