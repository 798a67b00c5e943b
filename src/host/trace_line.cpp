/*
 * Builds a trace line from a time and frame stamp, the kind and the text, which is copied byte by
 * byte with its control characters escaped.
 */
#include "host/trace_line.h"

#include <cstdio>

namespace lifesim {

std::string formatTraceLine(double time, long long frame, std::string_view kind,
                            std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%8.3fs f%lld] ", time, frame);
    std::string line = stamp;
    line += kind;
    if (!text.empty()) line += ' ';
    for (char c : text) {
        // Plain char may be signed: UTF-8 bytes from 0x80 up would then be negative, pass the test
        // for < 0x20 and be escaped.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else
            line += c;
    }
    return line;
}

std::string formatTraceLine(const TraceEvent& event) {
    return formatTraceLine(event.time, event.frame, traceKindName(event.kind), event.text);
}

} // namespace lifesim
