// The scheduler's index of open buckets against a plain map, through inserts and erases that
// collide in the table and wrap around its end.
#include "engine/due_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace lifesim {
namespace {

TEST(DueIndex, AgreesWithAMapThroughGrowthAndErases) {
    DueIndex index;
    std::map<double, std::uint32_t> expected;
    std::mt19937 random(7);
    // Readings as the clock gives them: a few hundred nearby values, many repeated, so that runs
    // of probes form and erases must shift them back.
    std::uniform_int_distribution<int> pick(0, 400);
    for (int step = 0; step < 20000; ++step) {
        const double due = 100.0 + pick(random) / 60.0;
        const auto bucket = static_cast<std::uint32_t>(step);
        if (expected.count(due)) {
            index.erase(due);
            expected.erase(due);
        } else {
            index.insert(due, bucket);
            expected[due] = bucket;
        }
        ASSERT_EQ(index.size(), expected.size());
        if (step % 97 == 0)
            for (int probe = 0; probe <= 400; ++probe) {
                const double at = 100.0 + probe / 60.0;
                auto it = expected.find(at);
                ASSERT_EQ(index.find(at), it == expected.end() ? DueIndex::kNone : it->second)
                    << "step " << step << " reading " << at;
            }
    }
    index.erase(42.0); // not there: nothing changes
    EXPECT_EQ(index.size(), expected.size());
}

} // namespace
} // namespace lifesim
