/*
 * Prints the crash line, and closes a running recording, when the process dies by a fatal signal
 * or an uncaught exception. The handlers take no object, so everything they need sits in
 * file-level buffers that CrashReport's static methods fill while the game still runs. recordingTo
 * starts a recording, recordedUpTo moves its last frame, and the next at() turns both into the
 * text a crash would append.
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

// The three arrays share one index: a signal added here needs its name at the same place in
// kNames, and its old handler lands there in previous.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr const char* kNames[] = {"SIGSEGV", "SIGABRT", "SIGFPE", "SIGILL", "SIGBUS"};
struct sigaction previous[std::size(kSignals)];

// " in scene NAME at frame N\n", kept ready for the handler.
char where[256] = " before the first scene\n";
std::terminate_handler previousTerminate = nullptr;

// The recording of the play, if one is made (host/input_recorder.h): the frames from its last
// input to the crash, and the line that names it, kept ready too.
int recording = -1;
long long recordedFrame = 0;
char recordingTail[128] = "";
char recordingNote[600] = "";

// Uses only strlen and write, so it may run inside a signal handler. A short write continues where
// it stopped; a failed one gives up instead of looping.
void writeAll(const char* text, int fd = STDERR_FILENO) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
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
    if (recording >= 0) {
        writeAll(recordingTail, recording);
        writeAll(recordingNote);
    }
    // The signal is blocked while its own handler runs, so this one stays pending until onSignal
    // returns and then goes to the handler just put back.
    raise(number);
}

void onTerminate() {
    std::string cause = "an uncaught exception";
    // Null when terminate was called without an exception in flight. Then, and for a type not
    // derived from std::exception, the cause keeps its plain wording.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            cause += ": " + std::string(x.what());
        } catch (...) {
        }
    }
    writeAll(CrashReport::line(cause).c_str());
    if (recording >= 0) {
        writeAll(recordingTail, recording);
        writeAll(recordingNote);
    }
    // Without this, abort() would enter onSignal and print a second crash line.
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
    if (recording < 0) return;
    // With input recorded up to frame 100 and the game at frame 130, the tail says "frames 30".
    // With no frames in between it holds just the comment line.
    if (frame > recordedFrame)
        std::snprintf(recordingTail, sizeof recordingTail,
                      "frames %lld\n# the run crashed here, after frame %lld\n",
                      frame - recordedFrame, frame);
    else
        std::snprintf(recordingTail, sizeof recordingTail,
                      "# the run crashed here, after frame %lld\n", frame);
}

void CrashReport::recordingTo(int fd, const std::string& file) {
    recording = fd;
    recordedFrame = 0;
    recordingTail[0] = '\0';
    std::snprintf(recordingNote, sizeof recordingNote,
                  "lifesim: the play up to the crash is recorded in %s: send it with the report\n",
                  file.c_str());
}

// The tail isn't rebuilt here: the new frame counts from the next at().
void CrashReport::recordedUpTo(long long frame) {
    recordedFrame = frame;
}

std::string CrashReport::line(std::string_view cause) {
    return "lifesim: crashed (" + std::string(cause) + ")" + where;
}

} // namespace lifesim
