// The window's count of presented frames, for --frame-stats: for each stay in a scene, how many
// frames reached the screen over how long, and the fewest presented in any whole second of it.
// The host tells it each present; it reads the clock it is given, so it can be checked alone.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // A frame reached the screen at `when`, drawn from this scene.
    void presented(std::string_view scene, Clock::time_point when);
    // The first frame reached the screen this long after the program was started.
    void firstPicture(double secondsSinceLaunch) { firstPicture_ = secondsSinceLaunch; }
    // "first picture: 0.21 s after launch" when it is known, then one line a stay in a scene:
    // "frames: GamePlay 3571 in 59.6 s, 59.9 a second, the slowest
    // second 57".
    void report(std::ostream& out) const;

private:
    struct Stay {
        std::string scene;
        Clock::time_point first, last;
        long long frames = 0;
        Clock::time_point secondStart;
        long long inSecond = 0;
        long long slowest = -1; // the fewest frames in a whole second; -1: none whole yet
    };
    std::vector<Stay> stays_;
    double firstPicture_ = -1;
};

} // namespace lifesim
