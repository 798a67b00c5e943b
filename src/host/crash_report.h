// A crash of the windowed game (a fatal signal, or an exception that nothing caught) prints one
// line naming the scene and the frame it happened in before the process ends:
//
//   lifesim: crashed (SIGSEGV) in scene GamePlay at frame 1234
//
// The line is prepared every frame, so the handler itself only writes it out.
#pragma once

#include <string>
#include <string_view>

namespace lifesim {

class CrashReport {
public:
    CrashReport();  // installs the handlers
    ~CrashReport(); // puts the previous ones back
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    // Where the game is now; called once a frame.
    static void at(std::string_view scene, long long frame);
    // A recording of the play is written to fd (-1: none any more): a crash adds the frames
    // since its last input and names the file. recordedUpTo: the frame the recording has reached.
    static void recordingTo(int fd, const std::string& file);
    static void recordedUpTo(long long frame);
    // The line for a cause ("SIGSEGV", "an uncaught exception: ..."), as it would be printed.
    static std::string line(std::string_view cause);
};

} // namespace lifesim
