// The simulated application store: answers come from the pump after the latency, never from the
// call; purchases end as configured and a success is owned from then on.
#include "sdk/simulated_purchases.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lifesim::test {
namespace {

// The length of one pump step in seconds; nothing but pump() moves the store's time forward.
constexpr double kFrame = 1.0 / 60;

TEST(SimulatedPurchases, AnswersArriveFromThePumpAfterTheLatency) {
    SimulatedPurchases store;
    store.config().latency = 0.5;
    std::vector<Product> onSale;
    bool answered = false;
    // An id the store does not know is left out of the answer and does not make the query fail.
    store.queryProducts({"remove_ads", "unknown"}, [&](const std::vector<Product>& p) {
        onSale = p;
        answered = true;
    });
    EXPECT_FALSE(answered) << "never from inside the call";
    // 29 steps make about 0.483 s, short of the latency of 0.5 s; the thirtieth reaches it.
    for (int i = 0; i < 29; ++i) store.pump(kFrame);
    EXPECT_FALSE(answered);
    store.pump(kFrame);
    ASSERT_TRUE(answered);
    ASSERT_EQ(onSale.size(), 1u);
    EXPECT_EQ(onSale[0].id, "remove_ads");
    EXPECT_EQ(onSale[0].priceText, "$1.99");
}

TEST(SimulatedPurchases, PurchasesEndAsConfiguredAndOnlyASuccessIsOwned) {
    struct Case {
        PurchaseResult configured;
        std::string product;
        PurchaseResult result;
        std::string message;
        bool owned;
    };
    // One store serves all the cases, so their order matters: ownership lasts, and the success of
    // remove_ads must come after the cases that expect it not to be owned. The gold case shows
    // that an unknown product fails even when the store is set to succeed.
    const Case cases[] = {
        {PurchaseResult::Cancelled, "remove_ads", PurchaseResult::Cancelled, "", false},
        {PurchaseResult::Failed, "remove_ads", PurchaseResult::Failed, "The payment was declined.",
         false},
        {PurchaseResult::Succeeded, "gold", PurchaseResult::Failed,
         "The store has no product gold.", false},
        {PurchaseResult::Succeeded, "remove_ads", PurchaseResult::Succeeded, "", true},
    };
    SimulatedPurchases store;
    // Even with no latency an answer waits for the next pump, so each case needs exactly one.
    store.config().latency = 0;
    std::vector<std::string> reported;
    store.setReporter([&](SdkReport kind, std::string_view what) {
        if (kind == SdkReport::Purchase) reported.emplace_back(what);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product + " " + std::string(purchaseResultName(c.configured)));
        store.config().result = c.configured;
        // Stays empty if the callback never runs, so a missing answer cannot pass for a result.
        std::optional<PurchaseResult> result;
        std::string message;
        store.purchase(c.product, [&](PurchaseResult r, const std::string& m) {
            result = r;
            message = m;
        });
        store.pump(kFrame);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(store.owns(c.product), c.owned);
    }
    // Each attempt is reported once, failures and cancellations included, in the order the
    // purchases were made.
    EXPECT_EQ(reported, (std::vector<std::string>{"remove_ads cancelled", "remove_ads failed",
                                                  "gold failed", "remove_ads ok"}));
    std::vector<std::string> restored;
    // Restoring lists what is owned, not what was attempted: three attempts at remove_ads give one
    // entry, and gold gives none.
    store.restorePurchases([&](const std::vector<std::string>& owned) { restored = owned; });
    store.pump(kFrame);
    EXPECT_EQ(restored, std::vector<std::string>{"remove_ads"});
}

TEST(SimulatedPurchases, ACallbackThatThrowsIsReportedAndTheOthersStillArrive) {
    SimulatedPurchases store;
    store.config().latency = 0;
    std::vector<std::string> errors;
    store.setReporter([&](SdkReport kind, std::string_view what) {
        if (kind == SdkReport::Error) errors.emplace_back(what);
    });
    bool second = false;
    store.restorePurchases(
        [](const std::vector<std::string>&) { throw std::runtime_error("boom"); });
    store.restorePurchases([&](const std::vector<std::string>&) { second = true; });
    // Both answers fall due in this one pump. The exception from the first must be caught inside
    // it, or the second would be lost and the test would end here.
    store.pump(kFrame);
    EXPECT_TRUE(second);
    // The report carries the exception's own text after a fixed prefix.
    EXPECT_EQ(errors, std::vector<std::string>{"a purchase callback failed: boom"});
}

} // namespace
} // namespace lifesim::test
