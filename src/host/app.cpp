#include "host/app.h"

#include "host/command_line.h"
#include "host/exit_codes.h"
#include "host/headless_host.h"

#include <iostream>

namespace lifesim {

int runApp(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    std::optional<CommandLine> options = parseCommandLine(args, error);
    if (!options) {
        std::cerr << "lifesim: " << error << "\n\n" << usageText();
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
    if (!options->headless) {
        std::cerr << "lifesim: the windowed game is not built yet; run it without a window:\n"
                     "  lifesim --headless [--trace] [--script FILE | --seconds S]\n"
                     "(lifesim --help lists every option)\n";
        return exit_code::BadInput;
    }
    return runHeadless(*options, std::cout, std::cerr);
}

} // namespace lifesim
