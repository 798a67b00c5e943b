/*
 * Parses one `iap` line into a step that changes the simulated store later, when the script runs.
 * Parsing reads the words and copies their values into the step without touching a store. The
 * three forms differ only in the change they make: configure wraps each one, finds the store
 * through the session's platform and fails the step when the run has none.
 */
#include "host/script_purchases.h"

#include "host/script_session.h"
#include "host/simulated_platform.h"

namespace lifesim {

namespace {

// Changes one setting of the simulated store.
template <class Change> ScriptStep configure(Change change) {
    // The change is captured by value because the step runs after the parse function and its
    // locals are gone.
    return [change](ScriptSession& s) {
        if (!s.platform()) return StepOutcome::failed("this run has no simulated store to drive");
        change(s.platform()->purchases);
        return StepOutcome::ok();
    };
}

} // namespace

ScriptStep parsePurchasesCommand(ScriptArgs& args, const ScriptParseContext&) {
    const ScriptToken* at = args.peek();
    std::string what = args.word("result, owned or latency");
    ScriptStep step;
    if (what == "result") {
        args.usage = "iap result ok|cancel|fail";
        // Taken before the keywords are tried, so that the error can point at the word that
        // matched none of them.
        const ScriptToken* word = args.peek();
        PurchaseResult result = PurchaseResult::Succeeded;
        if (args.acceptKeyword("cancel"))
            result = PurchaseResult::Cancelled;
        else if (args.acceptKeyword("fail"))
            result = PurchaseResult::Failed;
        else if (!args.acceptKeyword("ok"))
            args.expected("ok, cancel or fail", word);
        step = configure([result](SimulatedPurchases& store) { store.config().result = result; });
    } else if (what == "owned") {
        args.usage = "iap owned PRODUCT";
        std::string product = args.word("a product identifier");
        step = configure([product](SimulatedPurchases& store) {
            // A product the store already reports as owned is not added again.
            if (!store.owns(product)) store.config().owned.push_back(product);
        });
    } else if (what == "latency") {
        args.usage = "iap latency SECONDS";
        double seconds = args.seconds("seconds");
        step =
            configure([seconds](SimulatedPurchases& store) { store.config().latency = seconds; });
    } else {
        args.expected("result, owned or latency", at);
    }
    args.end();
    return step;
}

} // namespace lifesim
