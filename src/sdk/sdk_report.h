// How a simulated SDK tells its host what happened, for the trace and the log: the host hands
// each SDK a reporter and pumps it once a frame with the frame's unscaled step.
#pragma once

#include <functional>
#include <string_view>

namespace lifesim {

enum class SdkReport {
    AdRequest, // "KIND UNIT": an ad began to load
    AdShown,   // "KIND UNIT": an ad appeared on screen
    Log,       // a line the SDK writes to the game's log
    Error,     // a callback of the game's failed
    Purchase,  // "PRODUCT ok|cancelled|failed": the store ended a purchase
};

using SdkReporter = std::function<void(SdkReport, std::string_view)>;

} // namespace lifesim
