/*
 * Sorts presented frames into stays, one for each unbroken run of the same scene, and prints their
 * totals and rates. A scene that is left and entered again gets a second line.
 */
#include "host/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace lifesim {

void FrameStats::presented(std::string_view scene, Clock::time_point when) {
    if (stays_.empty() || stays_.back().scene != scene)
        stays_.push_back({std::string(scene), when, when, 0, when, 0, -1});
    Stay& stay = stays_.back();
    // Each whole second since the stay began counts the frames presented in it.
    while (when - stay.secondStart >= std::chrono::seconds(1)) {
        // A gap of 2.5 s closes two seconds: the first with the frames counted so far, the second
        // with 0, which becomes the slowest.
        stay.slowest = stay.slowest < 0 ? stay.inSecond : std::min(stay.slowest, stay.inSecond);
        stay.inSecond = 0;
        stay.secondStart += std::chrono::seconds(1);
    }
    ++stay.frames;
    ++stay.inSecond;
    stay.last = when;
}

void FrameStats::report(std::ostream& out) const {
    if (firstPicture_ >= 0) {
        char line[64];
        std::snprintf(line, sizeof line, "first picture: %.2f s after launch\n", firstPicture_);
        out << line;
    }
    for (const Stay& stay : stays_) {
        double seconds = std::chrono::duration<double>(stay.last - stay.first).count();
        char line[256];
        std::snprintf(line, sizeof line, "frames: %s %lld in %.1f s", stay.scene.c_str(),
                      stay.frames, seconds);
        out << line;
        if (seconds > 0) {
            // Frames are one more than the intervals between them: 61 frames over 1.0 s make 60.0
            // a second.
            std::snprintf(line, sizeof line, ", %.1f a second", double(stay.frames - 1) / seconds);
            out << line;
        }
        if (stay.slowest >= 0) out << ", the slowest second " << stay.slowest;
        out << '\n';
    }
}

} // namespace lifesim
