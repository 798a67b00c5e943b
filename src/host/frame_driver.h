// Advances a World in whole frames of its fixed step and says why it stopped. The script runner
// and the plain headless run both step the game through it, so both stop the same way when the
// game asks to quit or the process is told to stop.
#pragma once

#include "engine/world.h"

#include <functional>
#include <limits>

namespace lifesim {

class FrameDriver {
public:
    enum class Stop {
        Finished,     // every frame asked for ran
        ConditionMet, // the caller's condition held after a frame
        Quit,         // the game asked to quit (no frame runs after that)
        Interrupted,  // the host was asked to stop (a signal)
    };
    struct Result {
        Stop stop;
        long long frames; // how many frames ran
    };
    static constexpr long long kForever = std::numeric_limits<long long>::max();

    // interrupted is asked before every frame; empty means never.
    FrameDriver(World& world, int fps, std::function<bool()> interrupted = {});

    World& world() const { return world_; }
    int fps() const { return fps_; }

    // round(seconds x fps), halves away from zero: at 60 fps 0.85 s is 51 frames, 0.1 s is 6.
    long long framesFor(double seconds) const;

    // Runs before every frame, between the checks and the step: where a host spends the time it
    // has between frames (the headless one idles on the network while downloads are on their
    // way, so that they have real time to arrive).
    void setBeforeFrame(std::function<void()> beforeFrame) {
        beforeFrame_ = std::move(beforeFrame);
    }

    // Runs up to `frames` frames. With a condition, checks it after every frame and stops as
    // soon as it holds (it is not checked before the first frame).
    [[nodiscard]] Result advance(long long frames, const std::function<bool()>& condition = {});

private:
    World& world_;
    int fps_;
    std::function<bool()> interrupted_;
    std::function<void()> beforeFrame_;
};

} // namespace lifesim
