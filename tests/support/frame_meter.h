// Measures stretches of work on this thread (frames, polls): the processor time the longest took,
// and how often one gave up the processor to wait, which is what a blocking call does (a
// voluntary context switch). Wall time would count the moments a busy machine runs something
// else in between too, which is not waiting.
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
        std::chrono::nanoseconds start = threadTime();
        work();
        longest_ = std::max(longest_, threadTime() - start);
        getrusage(RUSAGE_THREAD, &after);
        waits_ += after.ru_nvcsw - before.ru_nvcsw;
    }
    std::chrono::nanoseconds longest() const { return longest_; }
    long waits() const { return waits_; }

private:
    static std::chrono::nanoseconds threadTime() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    std::chrono::nanoseconds longest_{};
    long waits_ = 0;
};

} // namespace lifesim::test
