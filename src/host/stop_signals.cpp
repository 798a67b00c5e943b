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
}

void install(int number, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second one takes the default way out
    sigaction(number, &action, &previous);
}

} // namespace

StopSignals::StopSignals() {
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
