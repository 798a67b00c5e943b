// One line of --trace output:
//
//   [   0.917s f55] scene MainMenu
//   [   0.000s f0] log Dont destroy : DebugKeys
//
// The time is the game's scaled time in seconds and f the frame number, both as the engine counts
// them when the event happens (scene loads before the first frame are at f0). Line breaks and other
// control characters in the text are written as \n, \t or \xHH, so every event stays on one line.
#pragma once

#include "engine/trace_event.h"

#include <string>
#include <string_view>

namespace lifesim {

std::string formatTraceLine(double time, long long frame, std::string_view kind,
                            std::string_view text);
std::string formatTraceLine(const TraceEvent& event);

} // namespace lifesim
