// A child process for crash tests: it runs a function and reports back through a pipe, and the
// test kills it whenever it likes. The child leaves with _exit, so nothing of the test framework
// (its teardown, its output buffers, the leak checker) runs twice.
#pragma once

#include <cerrno>
#include <cstddef>
#include <exception>
#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lifesim::test {

class ForkedChild {
public:
    // The child's side of the pipes.
    class Link {
    public:
        // False when the parent is gone.
        bool report(const void* data, size_t size) const {
            const char* bytes = static_cast<const char*>(data);
            while (size > 0) {
                const ssize_t n = ::write(reportFd_, bytes, size);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;
                bytes += n;
                size -= size_t(n);
            }
            return true;
        }
        // Blocks until the parent kills this process or goes away itself.
        void waitForParent() const {
            for (;;) {
                char byte;
                const ssize_t n = ::read(holdFd_, &byte, 1);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;
            }
        }

    private:
        friend class ForkedChild;
        int reportFd_ = -1;
        int holdFd_ = -1;
    };

    // body's return value becomes the child's exit status.
    explicit ForkedChild(const std::function<int(const Link&)>& body) {
        int reportPipe[2], holdPipe[2];
        if (::pipe(reportPipe) != 0) return;
        if (::pipe(holdPipe) != 0) {
            closeAll(reportPipe);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(reportPipe[0]);
            ::close(holdPipe[1]);
            Link link;
            link.reportFd_ = reportPipe[1];
            link.holdFd_ = holdPipe[0];
            int status = 100;
            try {
                status = body(link);
            } catch (...) {
                status = 101;
            }
            ::_exit(status);
        }
        ::close(reportPipe[1]);
        ::close(holdPipe[0]);
        if (pid_ < 0) {
            ::close(reportPipe[0]);
            ::close(holdPipe[1]);
            return;
        }
        reportFd_ = reportPipe[0];
        holdFd_ = holdPipe[1];
    }

    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    ~ForkedChild() {
        if (pid_ > 0 && !reaped_) killAndWait();
        if (reportFd_ >= 0) ::close(reportFd_);
        if (holdFd_ >= 0) ::close(holdFd_);
    }

    bool started() const { return pid_ > 0; }

    // Reads exactly size bytes the child reported. False when the child ended first or stayed
    // silent for timeoutMs.
    bool read(void* data, size_t size, int timeoutMs = 20000) const {
        char* bytes = static_cast<char*>(data);
        while (size > 0) {
            pollfd ready{reportFd_, POLLIN, 0};
            const int polled = ::poll(&ready, 1, timeoutMs);
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return false;
            const ssize_t n = ::read(reportFd_, bytes, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes += n;
            size -= size_t(n);
        }
        return true;
    }

    // SIGKILLs the child and returns its wait status.
    int killAndWait() {
        ::kill(pid_, SIGKILL);
        return wait();
    }

    // Waits for the child to end by itself; returns its wait status.
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

private:
    static void closeAll(int (&fds)[2]) {
        ::close(fds[0]);
        ::close(fds[1]);
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    int reportFd_ = -1;
    int holdFd_ = -1;
};

} // namespace lifesim::test
