// The options of the lifesim command line, and their parser. Parsing only reads the words: it
// touches no file and no environment variable, so it can be checked on its own.
#pragma once

#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    std::optional<int> autoplayLevel; // --autoplay-level N: the bot plays level N alone
    bool autoplayKeys = false; // --autoplay-keys: the bot plays with the keyboard and the pointer
    // --bake-navmesh DIR: the bot plays the whole game headless, building every navigation mesh
    // it asks for (none taken from the data), and writes them to DIR
    std::optional<std::filesystem::path> bakeNavmesh;
    // --record FILE: every input the game takes is written to FILE, frame by frame, as a script
    // that `lifesim --headless --script FILE` replays (host/input_recorder.h)
    std::optional<std::filesystem::path> record;
    bool replay = false;    // a recording played back: on a temporary save unless --save-dir
    bool adsByHand = false; // full-screen ads stay until the player closes them, as in the window
    std::vector<std::pair<std::string, int>> prefs; // --pref KEY=VALUE: the store before the start
    bool trace = false;
    bool freshSave = false;
    bool openLinks = false; // hand opened links to the system's opener instead of only recording
    std::optional<std::filesystem::path> saveDir; // else the user's data folder
    std::optional<std::filesystem::path> dataDir; // else the build's data folder
    std::optional<std::filesystem::path> script;
    std::optional<std::string> scene; // else the build's first scene
    int fps = 60;
    unsigned seed = 0;
    std::optional<double> seconds; // without a script: how long to run; 0 = until the game quits
    // The window: its size in points, and a screenshot written after some seconds of game time,
    // after which the game quits.
    int width = 1280;
    int height = 720;
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAfter;
    bool frameStats = false; // the window counts the frames it presents, and says so at the end
    // --render-pictures DIR: the pictures of the things the buttons stand for, drawn from their
    // models (scenes/ItemPictures.json of the data) into DIR/NAME.png, then quit
    std::optional<std::filesystem::path> renderPictures;
};

inline constexpr int kMaxFps = 1000;
inline constexpr int kMaxAutoplayLevel = 99;
inline constexpr double kDefaultSeconds = 10;

// args are the words after the program name. Accepts "--name value" and "--name=value"; a later
// option overrides an earlier one. The reason when the words are not a valid command line.
Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& args);

// The --help text.
std::string usageText();

} // namespace lifesim
