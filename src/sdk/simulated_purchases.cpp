/*
 * Each request is wrapped in a closure that later() stamps with a due time and queues in answers_;
 * pump() moves the clock, takes out what has come due and runs it. The closures read products,
 * ownership and the result from config_ when they run, so a change made while an answer waits
 * still affects it. They capture this, so the object must stay alive and in place while it is
 * pumped.
 */
#include "sdk/simulated_purchases.h"

#include <algorithm>
#include <exception>

namespace lifesim {

namespace {
// Summed steps carry rounding error: ten steps of 0.1 add up to 0.9999999999999999, and without
// this slack an answer due at 1.0 would slip a frame.
constexpr double kTimeTolerance = 1e-9;
} // namespace

std::string_view purchaseResultName(PurchaseResult result) {
    switch (result) {
    case PurchaseResult::Succeeded: return "ok";
    case PurchaseResult::Cancelled: return "cancelled";
    case PurchaseResult::Failed: return "failed";
    }
    return "failed";
}

SimulatedPurchases::SimulatedPurchases(SimulatedPurchasesConfig config)
    : config_(std::move(config)) {}

void SimulatedPurchases::pump(double unscaledStep) {
    now_ += unscaledStep;
    // Answers that fall due now, in the order asked; those queued while they run wait a frame.
    std::vector<Answer> due;
    std::vector<Answer> waiting;
    for (Answer& a : answers_)
        (a.due <= now_ + kTimeTolerance ? due : waiting).push_back(std::move(a));
    answers_ = std::move(waiting);
    // Latency can change between requests, so a later request may fall due earlier; the stable
    // sort keeps request order where times are equal.
    std::stable_sort(due.begin(), due.end(),
                     [](const Answer& a, const Answer& b) { return a.due < b.due; });
    for (Answer& a : due) {
        try {
            a.deliver();
        } catch (const std::exception& e) {
            report(SdkReport::Error, std::string("a purchase callback failed: ") + e.what());
        }
    }
}

bool SimulatedPurchases::owns(const std::string& productId) const {
    return std::find(config_.owned.begin(), config_.owned.end(), productId) != config_.owned.end();
}

void SimulatedPurchases::later(std::function<void()> deliver) {
    // A negative latency counts as zero, which still means the next pump, not an answer inside the
    // request.
    answers_.push_back({now_ + std::max(0.0, config_.latency), std::move(deliver)});
}

void SimulatedPurchases::queryProducts(std::vector<std::string> productIds, ProductsCallback done) {
    later([this, ids = std::move(productIds), done = std::move(done)] {
        std::vector<Product> onSale;
        for (const Product& p : config_.products)
            if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) onSale.push_back(p);
        if (done) done(onSale);
    });
}

void SimulatedPurchases::purchase(std::string productId, PurchaseCallback done) {
    later([this, id = std::move(productId), done = std::move(done)] {
        ++purchases_;
        bool known = std::any_of(config_.products.begin(), config_.products.end(),
                                 [&](const Product& p) { return p.id == id; });
        PurchaseResult result = known ? config_.result : PurchaseResult::Failed;
        std::string message;
        if (!known)
            message = "The store has no product " + id + ".";
        else if (result == PurchaseResult::Failed)
            message = config_.failure;
        // Buying an owned product again succeeds but does not list it twice.
        if (result == PurchaseResult::Succeeded && !owns(id)) config_.owned.push_back(id);
        // Reported before the callback runs, so the purchase is on record even if the callback
        // throws.
        report(SdkReport::Purchase, id + " " + std::string(purchaseResultName(result)));
        if (done) done(result, message);
    });
}

void SimulatedPurchases::restorePurchases(RestoreCallback done) {
    later([this, done = std::move(done)] {
        if (done) done(config_.owned);
    });
}

} // namespace lifesim
