// What a running script keeps between its commands: the game it drives and how far `expect log`
// has read the log.
#pragma once

#include "host/frame_driver.h"

#include <cstddef>
#include <optional>

namespace lifesim {

class BotHands;
struct SimulatedPlatform;

class ScriptSession {
public:
    // platform: the simulated services the host made for this run, which the script's ad
    // commands drive; none when the run has no simulated SDKs.
    explicit ScriptSession(FrameDriver& driver, SimulatedPlatform* platform = nullptr)
        : driver_(driver), platform_(platform) {}

    World& world() const { return driver_.world(); }
    FrameDriver& driver() const { return driver_; }
    SimulatedPlatform* platform() const { return platform_; }
    // The keyboard and pointer that the keyboard bot's commands use; none when the host gave
    // the run no window input.
    BotHands* hands() const { return hands_; }
    void setHands(BotHands* hands) { hands_ = hands; }

    // The next log search starts at this number of the world's log lines (numbered from the start
    // of the run, engine/recent_lines.h): just after the line that the previous `expect log` or
    // `until log` matched.
    std::size_t logCursor = 0;
    // The index of that matched line, for messages.
    std::optional<std::size_t> lastLogMatch;
    // The next `played` search starts at this number of the world's played clips.
    std::size_t playedCursor = 0;

private:
    FrameDriver& driver_;
    SimulatedPlatform* platform_;
    BotHands* hands_ = nullptr;
};

} // namespace lifesim
