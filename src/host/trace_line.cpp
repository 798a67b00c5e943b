#include "host/trace_line.h"

#include "platform/text.h"

#include <cstdio>

namespace lifesim {

std::string formatTraceLine(double time, long long frame, std::string_view kind,
                            std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%8.3fs f%lld] ", time, frame);
    std::string line = stamp;
    line += kind;
    if (!text.empty()) line += ' ';
    // One event, one line of plain text, whatever the event holds (a feed's text, a link).
    line += escapeControlCharacters(text);
    return line;
}

std::string formatTraceLine(const TraceEvent& event) {
    return formatTraceLine(event.time, event.frame, traceKindName(event.kind), event.text);
}

} // namespace lifesim
