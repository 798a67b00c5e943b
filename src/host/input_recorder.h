// A play recorded as a script: every input the game takes through the window's input (keys down
// and up, the pointer's presses, its moves while pressed and its releases in canvas units, the
// gamepad's sticks, triggers and buttons, the focus lost, the window's size, closing the window,
// and the player closing a full-screen ad), each after a `frames N` line that brings the replay
// to the frame it came before. The first line gives the options the run was made with (seed,
// frame rate, data, start scene, the store at the start), which `lifesim --headless --script
// FILE` takes as its own, so the replay makes the same trace and leaves the same store.
//
//   #! lifesim --replay --ads-by-hand --seed 0 --fps 60 --data /path/to/lifesim/data ...
//   frames 61
//   input window 1280 720
//   input pointer down 960 300.5
//   input pointer up 960 300.5
//   frames 12
//   input key down W
//
// Each line is written out as it is made, so a run that ends any way (quit, a signal, a crash)
// leaves a whole script up to its last input; an orderly end adds the frames after the last
// input. A crash adds them from the crash handler (CrashReport), which names the recording.
#pragma once

#include "engine/progress_file.h"
#include "platform/result.h"
#include "render/ui_layout.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lifesim {

struct CommandLine;
struct PadState;

class InputRecorder {
public:
    // Opens (replaces) the file and writes the first line: `#! lifesim ` and the options.
    static Result<std::unique_ptr<InputRecorder>> open(const std::filesystem::path& file,
                                                       const std::vector<std::string>& options);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // An event the window's input has handled before frame `frame` + 1 (canvas point x, y); the
    // ad on screen before and after it (an event an ad took is not replayed, only its closing).
    void event(long long frame, const SDL_Event& event, const UiLayout& layout, float x, float y,
               bool adBefore, bool adAfter);
    // The gamepad's state as the frame after `frame` reads it, when it changed.
    void pad(long long frame, const PadState& pad);
    // The run ended after `frame` frames.
    void end(long long frame);

    const std::filesystem::path& file() const { return file_; }

private:
    InputRecorder(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    void line(long long frame, const std::string& text);
    void write(const std::string& text);

    std::filesystem::path file_;
    int fd_;
    long long at_ = 0; // the frame the script has reached
    int width_ = -1, height_ = -1;
    bool ended_ = false;
};

// The options of a recording's first line ("#! lifesim ..."); none when the script is not one.
Result<std::vector<std::string>> recordedOptions(const std::filesystem::path& script);

// The options a recording of this run starts with, the store as it is now among them (keys that
// a command line cannot carry are left out, and said so in `skipped`).
std::vector<std::string> recordingOptions(const CommandLine& options,
                                          const std::filesystem::path& dataDir,
                                          const std::string& firstScene, bool adsByHand,
                                          const progress_file::Values& store, int& skipped);

} // namespace lifesim
