/*
 * Turns the command line into one run of the program and its exit status. The options are parsed
 * once to find a script, and again if that script's first line holds options of its own. The
 * outcomes are then tried in a fixed order: parse error, help, version, pictures, headless play,
 * window. Without a display, ordinary play falls back to running headless.
 */
#include "host/app.h"

#include "host/command_line.h"
#include "host/exit_codes.h"
#include "host/game_window.h"
#include "host/headless_host.h"
#include "host/input_recorder.h"
#include "host/picture_mode.h"
#include "host/window_host.h"

#include <iostream>

namespace lifesim {

int runApp(int argc, char** argv) {
    // Skips the program's name; with an argc of 0 the range is simply empty.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    Result<CommandLine> options = parseCommandLine(args);
    // A recording's first line gives the options it was made with; the command line's own come
    // after them, so they win.
    std::vector<std::string> recorded;
    // When the first parse fails, this block is skipped and the error is reported further down.
    if (options && options->script) {
        Result<std::vector<std::string>> read = recordedOptions(*options->script);
        if (!read) {
            std::cerr << "lifesim: " << options->script->string()
                      << ": its first line cannot be read as options: " << read.error() << '\n';
            return exit_code::BadInput;
        }
        recorded = std::move(*read);
    }
    if (!recorded.empty()) {
        std::vector<std::string_view> both(recorded.begin(), recorded.end());
        both.insert(both.end(), args.begin(), args.end());
        // A recorded seed of 3 followed by a typed seed of 5 gives 5, while a recorded flag stays
        // on, as no option switches one off. The rules on which options go together are checked on
        // the merged list, so a typed option can clash with a recorded one.
        Result<CommandLine> replayed = parseCommandLine(both);
        if (!replayed) {
            std::cerr << "lifesim: " << options->script->string()
                      << ": the options on its first line cannot be used: " << replayed.error()
                      << '\n';
            return exit_code::BadInput;
        }
        options = std::move(replayed);
    }
    if (!options) {
        std::cerr << "lifesim: " << options.error() << "\n\n" << usageText();
        return exit_code::BadInput;
    }
    if (options->help) {
        std::cout << usageText();
        return exit_code::Ok;
    }
    if (options->version) {
        std::cout << "lifesim " << LIFESIM_VERSION << '\n';
        return exit_code::Ok;
    }
    if (options->renderPictures) {
        if (displayAvailable()) return renderPictures(*options, std::cout, std::cerr);
        std::cerr << "lifesim: --render-pictures draws with the window's renderer and needs a "
                     "display, and none was found (scripts/render-pictures.sh runs it under "
                     "Xvfb)\n";
        return exit_code::BadInput;
    }
    // Headless, the bot plays faster than real time; in the window it is a demo at real speed.
    if (options->headless) return runHeadless(*options, std::cout, std::cerr);
    if (displayAvailable()) return runWindowed(*options, std::cout, std::cerr);
    // A screenshot cannot fall back to headless play, so the run ends here.
    if (options->screenshot) {
        std::cerr
            << "lifesim: --screenshot needs a display, and none was found (is DISPLAY set?)\n";
        return exit_code::BadInput;
    }
    std::cerr << "lifesim: no display found; running without a window\n";
    return runHeadless(*options, std::cout, std::cerr);
}

} // namespace lifesim
