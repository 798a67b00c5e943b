// What a run keeps of its log lines, links and clips: the latest, numbered from the start.
#include "engine/recent_lines.h"

#include <gtest/gtest.h>

namespace lifesim::test {
namespace {

TEST(RecentLines, KeepsTheLatestNumberedFromTheStartWithinACountAndASize) {
    RecentLines lines;
    const std::size_t total = 5 * RecentLines::kKeep + 7;
    for (std::size_t i = 0; i < total; ++i) lines.add(std::to_string(i));
    EXPECT_EQ(lines.count(), total);
    EXPECT_GE(lines.kept().size(), RecentLines::kKeep);
    EXPECT_LT(lines.kept().size(), 2 * RecentLines::kKeep);
    EXPECT_EQ(lines.first() + lines.kept().size(), total);
    for (std::size_t n = lines.first(); n < lines.count(); ++n)
        ASSERT_EQ(lines[n], std::to_string(n));

    // Long lines: the size bounds what is kept, and the newest stays however long it is.
    const std::string long_(RecentLines::kKeepBytes / 4 + 1, 'x');
    for (int i = 0; i < 20; ++i) lines.add(long_);
    std::size_t bytes = 0;
    for (const std::string& l : lines.kept()) bytes += l.size();
    EXPECT_LT(bytes, 2 * RecentLines::kKeepBytes);
    const std::string huge(3 * RecentLines::kKeepBytes, 'y');
    lines.add(huge);
    EXPECT_EQ(lines.kept().size(), 1u);
    EXPECT_EQ(lines.kept().back(), huge);
    EXPECT_EQ(lines.count(), total + 21);
}

} // namespace
} // namespace lifesim::test
