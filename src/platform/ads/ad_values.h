// The plain values that pass between the game and the advertising SDK.
#pragma once

#include <string>

namespace lifesim {

// What the SDK is asked for when an ad loads. The game asks with no options (no keywords, no
// targeting), so it is empty; a request is still built for every load, as the SDK expects.
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    static constexpr AdSize banner() { return {320, 50}; } // the standard banner
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Why a load or a show failed, as the SDK reports it.
struct AdError {
    int code = 0;
    std::string message;
};

// What the user earned by watching a rewarded video.
struct Reward {
    double amount = 0;
    std::string type;
};

// What the SDK reports when its initialisation is complete. The game does not look at it: it
// goes on whatever the status says.
struct InitializationStatus {
    bool ready = false;
    std::string description;
};

} // namespace lifesim
