/*
 * Steps the world frame by frame, with the host's hooks around each step, until one of four
 * reasons ends the run.
 */
#include "host/frame_driver.h"

#include <cmath>

namespace lifesim {

FrameDriver::FrameDriver(World& world, int fps, Hooks hooks)
    : world_(world), fps_(fps), hooks_(std::move(hooks)) {}

long long FrameDriver::framesFor(double seconds) const {
    double frames = std::round(seconds * fps_);
    if (!(frames < double(kForever))) return kForever; // also catches NaN
    return frames < 0 ? 0 : (long long)frames;
}

FrameDriver::Result FrameDriver::advance(long long frames, const std::function<bool()>& condition) {
    for (long long done = 0;; ++done) {
        // Tested before the count, so a quit during the last frame asked for reports Quit, not
        // Finished.
        if (world_.quitRequested()) return {Stop::Quit, done};
        if (done == frames) return {Stop::Finished, done};
        if (hooks_.interrupted && hooks_.interrupted()) return {Stop::Interrupted, done};
        if (hooks_.input) hooks_.input();
        world_.step();
        if (hooks_.output) hooks_.output();
        // This frame has run but `done` hasn't counted it yet, hence the + 1.
        if (condition && condition()) return {Stop::ConditionMet, done + 1};
    }
}

} // namespace lifesim
