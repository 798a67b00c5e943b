/*
 * Replaces the global operator new and delete of the program it is linked into, so that heap
 * allocations can be counted over a chosen stretch. Every form of new ends in allocate(), which
 * counts while the flag is on and then takes memory from malloc or posix_memalign. Every form of
 * delete hands its pointer to free, which suits both sources. The flag and the count are shared by
 * all threads, so a stretch includes what other threads allocate meanwhile.
 */
#include "steady/counting_allocator.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace lifesim::test {

namespace {

// Both are initialised at compile time, so an operator new that runs during the start-up of other
// globals finds them ready.
std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};

void* allocate(std::size_t size, std::size_t alignment) {
    // malloc(0) may return null, which would be taken for a failure, while new must give a valid
    // pointer even for size 0.
    if (size == 0) size = 1;
    if (counting.load(std::memory_order_relaxed)) {
        counted.fetch_add(1, std::memory_order_relaxed);
        static const bool trace = std::getenv("LIFESIM_ALLOC_TRACE") != nullptr;
        if (trace) {
            // An allocation made while tracing comes back into this function; with the flag still
            // on it would be counted and traced in turn.
            counting = false; // backtrace() may allocate on its first call
            // As FILE OFFSET lines, for addr2line -f -C -e FILE OFFSET.
            void* frames[24];
            const int depth = backtrace(frames, 24);
            // Frame 0 is this function itself and says nothing about the caller.
            for (int i = 1; i < depth; ++i) {
                Dl_info info{};
                char line[512];
                int n = dladdr(frames[i], &info) && info.dli_fname
                            ? std::snprintf(
                                  line, sizeof line, "%s 0x%lx\n", info.dli_fname,
                                  static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                             static_cast<char*>(info.dli_fbase)))
                            : std::snprintf(line, sizeof line, "? %p\n", frames[i]);
                if (n > 0) (void)!write(STDERR_FILENO, line, std::size_t(n));
            }
            (void)!write(STDERR_FILENO, "--\n", 3);
            counting = true;
        }
    }
    void* p = nullptr;
    // malloc already aligns for every ordinary type, so an alignment of 0 or 8 goes there and one
    // of 64 goes to posix_memalign.
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    return p;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void AllocationCount::start() {
    // Clearing comes before switching on, so no allocation is counted and then wiped.
    counted = 0;
    counting = true;
}

std::size_t AllocationCount::stop() {
    counting = false;
    return counted;
}

} // namespace lifesim::test

using lifesim::test::allocate;
using lifesim::test::allocateOrThrow;

// An alignment of 0 stands for no special demand and leads to malloc.
void* operator new(std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateOrThrow(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateOrThrow(size, std::size_t(a));
}
// The nothrow forms call allocate() directly, so a failure reaches the caller as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(a));
}
// The size and alignment that some forms receive are ignored, since free needs neither, and free
// accepts null.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
