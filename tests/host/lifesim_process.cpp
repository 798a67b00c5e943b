/*
 * Runs the lifesim binary as a child with stdout and stderr on two pipes, and gathers both as text
 * until they close. The constructor spawns the child, readSome moves what has arrived into
 * result_, and waitForOutput and finish loop over readSome, with finish also reaping the child for
 * its exit code. A descriptor or pid of -1 means there is nothing left to close or reap, and the
 * destructor goes by that.
 */
#include "host/lifesim_process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lifesim::test {

namespace {
constexpr int kQuietLimitMs = 60000; // a child silent this long is taken as hung
}

LifesimProcess::LifesimProcess(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // File actions run in the order they were added, so the pipe ends are closed only after both
    // have been duplicated onto 1 and 2.
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> words = {LIFESIM_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into words, so words must be complete by now: a later insert could move
    // the strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("DISPLAY=") &&
            !std::string_view(*e).starts_with("WAYLAND_DISPLAY="))
            env.push_back(*e);
    env.push_back(nullptr);

    // posix_spawn returns its error number rather than setting errno. The parent then closes its
    // write ends, or reading would never reach end of file.
    int spawned = posix_spawn(&pid_, LIFESIM_BINARY, &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (spawned != 0) {
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << LIFESIM_BINARY << ": " << std::strerror(spawned);
    }
}

LifesimProcess::~LifesimProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
}

bool LifesimProcess::readSome() {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (outFd_ < 0 && errFd_ < 0) return false;
    int ready = ::poll(fds, 2, kQuietLimitMs);
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) {
        ADD_FAILURE() << "lifesim stayed silent for " << kQuietLimitMs << " ms";
        return false;
    }
    int* owners[2] = {&outFd_, &errFd_};
    std::string* sinks[2] = {&result_.out, &result_.err};
    // poll ignores a negative descriptor, so one stream may close while the other is still read.
    // End of file closes a stream; a read broken by a signal is retried next time.
    for (int i = 0; i < 2; ++i) {
        if (*owners[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        ssize_t n = ::read(*owners[i], buffer, sizeof buffer);
        if (n > 0)
            sinks[i]->append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR) {
            ::close(*owners[i]);
            *owners[i] = -1;
        }
    }
    return true;
}

bool LifesimProcess::waitForOutput(std::string_view text) {
    while (result_.out.find(text) == std::string::npos)
        if (!readSome()) return false;
    return true;
}

void LifesimProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

ProcessResult LifesimProcess::finish() {
    // Draining comes before waitpid, as a child blocked on a full pipe would never exit.
    while (readSome()) {
    }
    if (pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // The pid is reaped, so the destructor must not kill it.
        pid_ = -1;
        result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return result_;
}

ProcessResult runLifesim(const std::vector<std::string>& args) {
    return LifesimProcess(args).finish();
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X in place, so path_ is set afterwards.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "lifesim-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

} // namespace lifesim::test
