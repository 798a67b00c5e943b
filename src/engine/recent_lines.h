// The latest lines of one kind that a run recorded (log lines, opened links, played clips), kept
// for tests and script expectations. Memory stays bounded however long the game runs: at most
// kKeep lines or kKeepBytes of text (and always the newest line) are kept past a trim; older ones
// are dropped oldest first, and a trim comes when twice either is reached. Lines are numbered from
// 0 at the start of the run, so a reader's place stays right as older lines go.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class RecentLines {
public:
    static constexpr std::size_t kKeep = 1024;
    static constexpr std::size_t kKeepBytes = 128 * 1024;

    void add(std::string_view line) {
        lines_.emplace_back(line);
        bytes_ += line.size();
        if (lines_.size() >= 2 * kKeep || bytes_ >= 2 * kKeepBytes) trim();
    }

    // The kept lines, oldest first.
    const std::vector<std::string>& kept() const { return lines_; }
    // The number of the oldest kept line, and how many lines were ever recorded.
    std::size_t first() const { return dropped_; }
    std::size_t count() const { return dropped_ + lines_.size(); }
    // Line number n; first() <= n < count().
    const std::string& operator[](std::size_t n) const { return lines_[n - dropped_]; }

private:
    void trim() {
        std::size_t keep = 1, bytes = lines_.back().size(); // the newest stays, however long
        while (keep < lines_.size() && keep < kKeep &&
               bytes + lines_[lines_.size() - 1 - keep].size() <= kKeepBytes)
            bytes += lines_[lines_.size() - 1 - keep++].size();
        const std::size_t drop = lines_.size() - keep;
        lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(drop));
        dropped_ += drop;
        bytes_ = bytes;
    }

    std::vector<std::string> lines_;
    std::size_t dropped_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace lifesim
