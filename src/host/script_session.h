// What a running script keeps between its commands: the game it drives and how far `expect log`
// has read the log.
#pragma once

#include "host/frame_driver.h"

#include <cstddef>
#include <optional>

namespace lifesim {

class ScriptSession {
public:
    explicit ScriptSession(FrameDriver& driver) : driver_(driver) {}

    World& world() const { return driver_.world(); }
    FrameDriver& driver() const { return driver_; }

    // The next log search starts at this index of world().logLines(): just after the line that
    // the previous `expect log` or `until log` matched.
    std::size_t logCursor = 0;
    // The index of that matched line, for messages.
    std::optional<std::size_t> lastLogMatch;
    // The next `played` search starts at this index of world().playedClips().
    std::size_t playedCursor = 0;

private:
    FrameDriver& driver_;
};

} // namespace lifesim
