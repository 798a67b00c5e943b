#include "sdk/link_opener.h"

#include "platform/text.h"
#include "sdk/link_address.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lifesim {

namespace {

// An address in a message, cut where it grows past what a reader takes in: a feed can name
// megabytes of link, and the message goes to the log and the trace.
constexpr std::size_t kShownAddressBytes = 512;

std::string quoted(std::string_view address) {
    const std::string_view kept = utf8Prefix(address, kShownAddressBytes);
    return "\"" + escapeControlCharacters(kept) + "\"" +
           (kept.size() < address.size() ? cutNote(address.size()) : "");
}

// posix_spawn's attribute and file-action objects, released however the spawn goes.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    bool made = false; // only a made object may be destroyed
    bool ok = false;

    SpawnSetup() {
        made = posix_spawn_file_actions_init(&actions) == 0;
        ok = made && posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0;
        ok = ok && posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0;
    }
    ~SpawnSetup() {
        if (made) posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

} // namespace

LinkOpener::LinkOpener(Mode mode, std::string program)
    : mode_(mode), program_(std::move(program)) {}

LinkOpener::~LinkOpener() {
    // Openers still running are left to finish on their own; the system reaps them once we exit.
    collectFinished();
}

Status LinkOpener::open(std::string_view address) {
    collectFinished();
    if (Status openable = checkOpenable(address); !openable)
        return fail("not opening " + quoted(address) + ": " + openable.error());
    if (mode_ == Mode::Record) return {};

    SpawnSetup setup;
    if (!setup.ok)
        return fail("cannot open " + quoted(address) + ": cannot prepare to start " + program_);
    std::string program = program_;
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, program.c_str(), &setup.actions, nullptr, argv, environ);
    if (failed != 0)
        return fail("cannot open " + quoted(address) + ": cannot start " + program_ + ": " +
                    std::strerror(failed));
    running_.push_back(pid);
    return {};
}

std::size_t LinkOpener::collectFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || done < 0; // finished, or no longer ours to wait for
    });
    return running_.size();
}

} // namespace lifesim
