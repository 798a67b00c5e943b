// The game without a window: a fixed frame step, the deterministic clock and random source, and
// either a script or a number of seconds to run.
#pragma once

#include "host/command_line.h"

#include <ostream>

namespace lifesim {

// Wires the data, the save folder and the game together, runs, and returns the exit code.
// Trace lines go to out; every problem goes to errors.
[[nodiscard]] int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& errors);

} // namespace lifesim
