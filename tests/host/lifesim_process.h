// The real lifesim program as a child process, for tests of what a user sees: exit codes, output
// and files. The child gets the test's environment without DISPLAY, so no test needs a display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace lifesim::test {

struct ProcessResult {
    int exitCode = -1; // 128 + N when killed by signal N
    std::string out;
    std::string err;
};

class LifesimProcess {
public:
    explicit LifesimProcess(const std::vector<std::string>& args);
    ~LifesimProcess();
    LifesimProcess(const LifesimProcess&) = delete;
    LifesimProcess& operator=(const LifesimProcess&) = delete;

    // Reads output until stdout holds the text; false when the child closed its output first.
    bool waitForOutput(std::string_view text);
    void signal(int number);
    // Reads the rest of the output and waits for the child to end.
    ProcessResult finish();

private:
    bool readSome(); // false when both streams are closed

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    ProcessResult result_;
};

ProcessResult runLifesim(const std::vector<std::string>& args);

// A fresh folder under the test temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, std::string_view text);
std::string readFile(const std::filesystem::path& path);

} // namespace lifesim::test
