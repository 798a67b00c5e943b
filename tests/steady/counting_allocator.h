// Counts the heap allocations of this test program (it replaces the global operator new), so a
// test can say that a stretch of frames allocates nothing. With LIFESIM_ALLOC_TRACE set in the
// environment, each allocation counted also prints its call stack to standard error.
#pragma once

#include <cstddef>

namespace lifesim::test {

// Allocations counted since the last reset, while counting is on.
struct AllocationCount {
    static void start(); // resets the count and counts from now
    static std::size_t stop();
};

} // namespace lifesim::test
