// What the lifesim process returns. The numbers are part of the command line's contract: test
// runners and CI tell a failed check from unreadable input by them.
#pragma once

namespace lifesim::exit_code {

inline constexpr int Ok = 0;
// A script expectation or command failed.
inline constexpr int Failed = 1;
// The command line, the script or the scene data cannot be used, no save folder can be found, or
// the saved progress exists but cannot be read: nothing ran.
inline constexpr int BadInput = 2;
// Stopped by a signal: 128 + its number, as shells report it (130 for SIGINT, 143 for SIGTERM).
inline constexpr int signalBase = 128;

} // namespace lifesim::exit_code
