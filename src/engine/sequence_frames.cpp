// Where the coroutine frames of the sequences live: blocks kept for them, cut in order, with a
// list of freed frames for each size. Frames started one after another lie one after another, so
// that a phase waking thousands of sequences in start order reads memory in order instead of
// picking each frame out from among the objects and lists made between two starts.
//
// Sequences are made and ended on the game's thread only. The blocks are never given back: a
// freed frame is kept for the next frame of its size. Under AddressSanitizer every frame comes
// from the heap, so that a frame used after it ended is still caught.
#include "platform/sequence.h"

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LIFESIM_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFESIM_FRAMES_FROM_HEAP 1
#endif
#endif

namespace lifesim {

#ifndef LIFESIM_FRAMES_FROM_HEAP
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kSizes = 32;                    // frames up to kSizes * kGrain bytes are kept
constexpr std::size_t kBlock = std::size_t(64) << 10; // cut into frames in order

struct FreeFrame {
    FreeFrame* next;
};

struct Frames {
    FreeFrame* free[kSizes + 1] = {}; // by size in grains
    char* at = nullptr;               // the rest of the block being cut
    char* end = nullptr;
};

// Constant-initialised and never destroyed: a sequence may end during static destruction.
constinit Frames frames;

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t grains = (size + kGrain - 1) / kGrain;
    if (grains > kSizes) return ::operator new(size);
    if (FreeFrame* frame = frames.free[grains]) {
        frames.free[grains] = frame->next;
        return frame;
    }
    const std::size_t bytes = grains * kGrain;
    if (std::size_t(frames.end - frames.at) < bytes) {
        frames.at = static_cast<char*>(::operator new(kBlock)); // the rest of the old one is lost
        frames.end = frames.at + kBlock;
    }
    void* frame = frames.at;
    frames.at += bytes;
    return frame;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t grains = (size + kGrain - 1) / kGrain;
    if (grains > kSizes) {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = frames.free[grains];
    frames.free[grains] = freed;
}

#else

void* Sequence::promise_type::operator new(std::size_t size) {
    return ::operator new(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t) noexcept {
    ::operator delete(frame);
}

#endif

} // namespace lifesim
