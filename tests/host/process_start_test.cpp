// The launch time reads the process's start from the kernel's line about it, whose name field may
// hold spaces and brackets of its own.
#include "host/process_start.h"

#include <gtest/gtest.h>

namespace lifesim {
namespace {

TEST(ProcessStart, ReadsTheStartTicksPastTheName) {
    // Fields 13 to 21, the start time (22), and two more.
    const std::string tail = " 0 0 0 0 0 20 0 1 0 987654 123 456";
    struct Case {
        std::string line;
        std::optional<long long> ticks;
    };
    const Case cases[] = {
        {"4242 (lifesim) S 1 4242 4242 0 -1 4194560 900 0 0" + tail, 987654},
        {"4242 (a (b) c) R 1 4242 4242 0 -1 4194560 900 0 0" + tail, 987654},
        {"4242 (lifesim) S 1 4242", std::nullopt},      // cut short
        {"4242 lifesim S 1 4242" + tail, std::nullopt}, // no name in brackets
        {"4242 (lifesim) S 1 4242 4242 0 -1 4194560 900 0 0 0 0 0 0 0 20 0 1 0 x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(startTicksOf(c.line), c.ticks) << c.line;
}

TEST(ProcessStart, ThisProcessStartedAMomentAgo) {
    std::optional<double> since = secondsSinceProcessStart();
    ASSERT_TRUE(since.has_value());
    EXPECT_GE(*since, -0.02); // the start is rounded to the kernel's tick
}

} // namespace
} // namespace lifesim
