// The game in a window: the same game and the same frame order as headless, on real time. The
// world keeps its fixed step (the physics too); the window draws after every frame, vsync and the
// pacing hold the frames to the clock, and a machine that falls behind skips drawing a few
// frames rather than slowing the game down. Scripts run in the window as they do headless.
#pragma once

#include "host/command_line.h"

#include <ostream>

namespace lifesim {

// Returns the exit code. Trace lines go to out; every problem goes to errors.
[[nodiscard]] int runWindowed(const CommandLine& options, std::ostream& out, std::ostream& errors);

} // namespace lifesim
