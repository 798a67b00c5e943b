/*
 * The handler notes the first signal in a global that received() reads, then restores the default
 * action for both signals. The handler and the saved actions share globals, so only one
 * StopSignals may exist at a time.
 */
#include "host/stop_signals.h"

#include <csignal>

#include <signal.h>

namespace lifesim {

namespace {

volatile std::sig_atomic_t gReceived = 0;
struct sigaction gPreviousInt {
}, gPreviousTerm{};

extern "C" void onStopSignal(int number) {
    if (gReceived == 0) gReceived = number;
    // The next stop signal of either kind takes the default way out (sigaction is safe here).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGINT, &fallback, nullptr);
    sigaction(SIGTERM, &fallback, nullptr);
}

void install(int number, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking system call may return early with EINTR.
    action.sa_flags = 0;
    sigaction(number, &action, &previous);
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in; clearing later could lose a signal that had just arrived.
    gReceived = 0;
    install(SIGINT, gPreviousInt);
    install(SIGTERM, gPreviousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &gPreviousInt, nullptr);
    sigaction(SIGTERM, &gPreviousTerm, nullptr);
}

int StopSignals::received() const {
    return gReceived;
}

} // namespace lifesim
