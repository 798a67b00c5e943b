// Opens addresses in the system's browser or store application.
//
// Only addresses that link_address.h accepts go out; a refused one comes back with the reason.
// Launching starts the opener program (xdg-open unless told otherwise) with the address as its one
// and only argument, straight through posix_spawnp: no shell ever sees the address, so quotes,
// semicolons, $(...) or backticks in it are just characters of the address. The opener's standard
// input and output go to /dev/null (the game's output is its trace); its errors stay visible.
//
// The game never waits for an opener: finished ones are collected by collectFinished(), which the
// host calls every frame and which never blocks.
//
// In Record mode (the headless default) nothing is started; the address is only checked, and the
// engine records it as opened.
#pragma once

#include "platform/result.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace lifesim {

class LinkOpener {
public:
    enum class Mode { Record, Launch };

    explicit LinkOpener(Mode mode = Mode::Record, std::string program = "xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Success when the address was accepted (and, when launching, the opener has started); a line
    // for the log when it was refused or the opener could not start.
    Status open(std::string_view address);

    // Reaps the openers that have finished; returns how many are still running. Never waits.
    std::size_t collectFinished();

private:
    Mode mode_;
    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace lifesim
