/*
 * Hooks five fatal signals and std::terminate, prints one line to stderr and then lets the process
 * die as it otherwise would. The place is formatted ahead of time by at() into a shared static
 * buffer, which both handlers read. The constructor saves the earlier handlers and the destructor
 * restores them, so one object should live at a time.
 */
#include "host/crash_report.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>

namespace lifesim {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// Same order as kSignals and previous: one index serves all three.
constexpr const char* kNames[] = {"SIGSEGV", "SIGABRT", "SIGFPE", "SIGILL", "SIGBUS"};
struct sigaction previous[std::size(kSignals)];

// " in scene NAME at frame N\n", kept ready for the handler.
char where[256] = " before the first scene\n";
std::terminate_handler previousTerminate = nullptr;

// Uses plain write(), which may be called in a signal handler, unlike stdio. A short write
// continues from where it stopped; an error gives up.
void writeAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

void onSignal(int number) {
    const char* name = "a fatal signal";
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == number) {
            name = kNames[i];
            // Back to the handler that was there, so the process ends as it would have.
            sigaction(number, &previous[i], nullptr);
        }
    writeAll("lifesim: crashed (");
    writeAll(name);
    writeAll(")");
    writeAll(where);
    // The signal is blocked while its handler runs, so this one is delivered on return, to the
    // restored handler.
    raise(number);
}

void onTerminate() {
    std::string cause = "an uncaught exception";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            cause += ": " + std::string(x.what());
        } catch (...) {
        }
    }
    writeAll(CrashReport::line(cause).c_str());
    // Without this, abort() would enter onSignal() and print a second line.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

CrashReport::CrashReport() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &previous[i]);
    }
    previousTerminate = std::set_terminate(onTerminate);
}

CrashReport::~CrashReport() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    std::set_terminate(previousTerminate);
}

void CrashReport::at(std::string_view scene, long long frame) {
    std::snprintf(where, sizeof where, " in scene %.*s at frame %lld\n", int(scene.size()),
                  scene.data(), frame);
}

std::string CrashReport::line(std::string_view cause) {
    return "lifesim: crashed (" + std::string(cause) + ")" + where;
}

} // namespace lifesim
