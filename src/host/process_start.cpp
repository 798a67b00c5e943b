#include "host/process_start.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lifesim {

std::optional<long long> startTicksOf(std::string_view line) {
    // "PID (NAME) STATE ...": the name may hold spaces and brackets, so the fields are counted
    // from the last ')'; the start time is the 22nd field, the 20th after it.
    size_t close = line.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(close + 1);
    for (int field = 0; field < 20; ++field) {
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(start);
        if (field == 19) break;
        size_t end = rest.find(' ');
        if (end == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(end);
    }
    long long ticks = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
    if (error != std::errc() || end == rest.data() || ticks < 0) return std::nullopt;
    return ticks;
}

std::optional<double> secondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    std::optional<long long> ticks = startTicksOf(line);
    long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ticks || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    double bootSeconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    return bootSeconds - double(*ticks) / double(perSecond);
}

} // namespace lifesim
