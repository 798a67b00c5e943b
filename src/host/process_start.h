// How long ago the process started, from the kernel's own record of its start (/proc/self/stat),
// so that the time the program takes to load and link counts too: for the window's launch time.
#pragma once

#include <optional>
#include <string_view>

namespace lifesim {

// The start of a process, in clock ticks after boot, from a line of /proc/PID/stat; nullopt when
// the line does not read as one.
[[nodiscard]] std::optional<long long> startTicksOf(std::string_view statLine);

// Seconds since this process started (to the kernel's clock tick, a hundredth of a second on most
// machines); nullopt where the system does not say.
[[nodiscard]] std::optional<double> secondsSinceProcessStart();

} // namespace lifesim
