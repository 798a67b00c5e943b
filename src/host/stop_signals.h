// SIGINT and SIGTERM ask a headless run to stop after the current frame, so that it still ends in
// order (the store is flushed). A second signal of either kind ends the process at once, for a
// run that does not get back to its loop.
#pragma once

namespace lifesim {

class StopSignals {
public:
    StopSignals();  // installs the handlers
    ~StopSignals(); // puts the previous ones back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of the first signal received, 0 while none came.
    int received() const;
};

} // namespace lifesim
