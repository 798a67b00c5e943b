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

    // What a host does around each step of the world. Every hook may be empty.
    struct Hooks {
        std::function<bool()> interrupted; // asked before every frame: stop here?
        // Before the step: the input of the frame (a window polls its events), or the time the
        // host has between frames (the headless one idles on the network while downloads are on
        // their way, so that they have real time to arrive).
        std::function<void()> input;
        std::function<void()> output; // after the step: a window draws, presents and paces
    };

    FrameDriver(World& world, int fps, Hooks hooks = {});

    World& world() const { return world_; }
    int fps() const { return fps_; }

    // round(seconds x fps), halves away from zero: at 60 fps 0.85 s is 51 frames, 0.1 s is 6.
    long long framesFor(double seconds) const;

    // Runs up to `frames` frames. With a condition, checks it after every frame and stops as
    // soon as it holds (it is not checked before the first frame).
    [[nodiscard]] Result advance(long long frames, const std::function<bool()>& condition = {});

private:
    World& world_;
    int fps_;
    Hooks hooks_;
};

} // namespace lifesim
