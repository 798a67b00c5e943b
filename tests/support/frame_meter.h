// Measures stretches of work on this thread (frames, polls): the processor time the longest took,
// and how many waited, that is gave up the processor of their own accord (a voluntary context
// switch, what a blocking call does) and took longer than 100 ms of real time. Wall time alone
// would also count the moments a busy machine runs something else in between, which is not
// waiting; a switch alone also counts a brief wait for a lock that another thread (a test server,
// the sanitizer's allocator) holds for a moment, and on a loaded machine (two cores running the
// whole suite) that thread may be off the processor for tens of milliseconds meanwhile. A frame
// that waited on the network takes as long as the network: hundreds of milliseconds against the
// servers of these tests (their timeouts are 500 ms and more).
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

#include <sys/resource.h>

namespace lifesim::test {

class FrameMeter {
public:
    template <class Work> void measure(Work&& work) {
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        auto wallStart = std::chrono::steady_clock::now();
        std::chrono::nanoseconds start = threadTime();
        work();
        longest_ = std::max(longest_, threadTime() - start);
        auto wall = std::chrono::steady_clock::now() - wallStart;
        getrusage(RUSAGE_THREAD, &after);
        if (after.ru_nvcsw != before.ru_nvcsw && wall > kWaited) ++waits_;
    }
    std::chrono::nanoseconds longest() const { return longest_; }
    long waits() const { return waits_; }

private:
    static constexpr std::chrono::milliseconds kWaited{100};
    static std::chrono::nanoseconds threadTime() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    std::chrono::nanoseconds longest_{};
    long waits_ = 0;
};

} // namespace lifesim::test
