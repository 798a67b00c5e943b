// What a run reports as it happens: the host prints these with --trace and scripts read them.
#pragma once

#include <string>

namespace lifesim {

struct TraceEvent {
    enum class Kind {
        SceneChange,
        Log,
        Error,
        OpenedLink,
        PlayedClip,
        AdRequest,
        AdShown,
        Purchase
    };
    Kind kind;
    std::string text;
    double time; // scaled seconds since the run began
    long long frame;
};

const char* traceKindName(TraceEvent::Kind kind);

} // namespace lifesim
