// Timed sequences: straight-line game behaviour with waits ("wait 0.5 s, then ...").
//
//   Sequence Door::open() {
//       co_await WaitForSeconds{0.5f};
//       co_await fadeOut();             // another sequence, run to its end
//       ...
//   }
//   startSequence(open());          // or startSequence("open") for one described by name
//
// Starting a sequence runs its body at once up to its first wait. The engine resumes it in the
// sequence phase of a later frame, at most once per frame:
// - WaitForSeconds ends at the first sequence phase whose accumulated scaled time since the wait
//   began reaches the duration (within a microsecond); the frame in which it began does not count;
// - NextFrame ends in the sequence phase of the next frame;
// - WaitUntil ends at the first sequence phase after the wait began in which its test holds;
// - WaitForTween (platform/tween.h) is the one wait asked later in the frame: right after the
//   tweens advance, so that the sequence goes on in the frame its tween arrives.
// A sequence ends with its body, when stopped, or when its object leaves the hierarchy's active
// state or is destroyed; stopped from inside its own step, it runs on to its next wait.
//
// Awaiting another sequence runs it at once up to its first wait; its waits are the outer
// sequence's waits, and when it ends the outer one goes on in the same step. Stopping the outer
// sequence (or anything else that ends it) ends the inner one with it, and an exception in the
// inner one ends both, reported once.
//
// Every wait is a SequenceWait: an awaitable that says when it is ready. A new kind of wait (a
// tween's end, a download) derives from it and answers ready(); the engine asks it once a frame,
// from the frame after the one the wait began in, at the point of the frame the wait names
// (askedAt(): the sequence phase unless it says otherwise).
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace lifesim {

// An operation that completes some frames later (an HTTP request, a download).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
};

class SequenceWait;

// Where in the frame a wait is asked whether it is ready, and its sequence resumes.
enum class WaitPoint {
    Sequences,   // the sequence phase
    AfterTweens, // right after the tweens have advanced, before the tween hooks
};

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this; // the sequence the engine runs; itself unless awaited
        // The root keeps the innermost sequence under way, an awaited one the sequence awaiting
        // it: one of the two, so that the frames of thousands take less memory.
        union {
            Handle leaf;
            Handle parent;
        };
        // Kept on the root: what the innermost sequence waits for, and an error that escaped any
        // of them.
        SequenceWait* wait = nullptr;
        double waitSeconds = -1; // its scaledSeconds(), read where the engine resumes thousands
        std::exception_ptr error;

        promise_type() : leaf(Handle::from_promise(*this)) {}

        // Frames come from blocks kept for them, in the order the sequences are made.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                // An awaited sequence hands back to the one awaiting it, unless it failed: the
                // engine then ends them both.
                if (p.root == &p || p.root->error) return std::noop_coroutine();
                p.root->leaf = p.parent;
                return p.parent;
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { root->error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

    // co_await of a sequence from another: this object stays in the awaiting frame and frees the
    // inner one when the awaiting one goes on or is destroyed.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept {
        promise_type& inner = handle_.promise();
        inner.root = outer.promise().root;
        inner.parent = outer;
        inner.root->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The base of every wait. A wait on scaled time says how long (scaledSeconds() >= 0) and is never
// asked; any other is asked ready() once a frame at its askedAt() point, from the frame after it
// began.
class SequenceWait {
public:
    virtual ~SequenceWait() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        Sequence::promise_type& root = *h.promise().root;
        root.wait = this;
        root.waitSeconds = seconds_;
    }
    void await_resume() const noexcept {}

    virtual bool ready() { return true; }
    virtual WaitPoint askedAt() const { return WaitPoint::Sequences; }
    double scaledSeconds() const { return seconds_; }

protected:
    SequenceWait() = default;
    explicit SequenceWait(double seconds) : seconds_(seconds < 0 ? 0 : seconds) {}
    SequenceWait(const SequenceWait&) = default;
    SequenceWait& operator=(const SequenceWait&) = default;

private:
    double seconds_ = -1;
};

struct WaitForSeconds : SequenceWait {
    explicit WaitForSeconds(double seconds) : SequenceWait(seconds) {}
};

struct NextFrame : SequenceWait {};

struct WaitUntil : SequenceWait {
    explicit WaitUntil(std::function<bool()> test) : test_(std::move(test)) {}
    bool ready() override { return !test_ || test_(); } // a test that throws ends the sequence

private:
    std::function<bool()> test_;
};

// Waits until an asynchronous operation has completed; the operation is kept alive meanwhile.
inline WaitUntil WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitUntil{[operation] { return operation->isDone(); }};
}

// Identifies one started sequence; 0 is no sequence.
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace lifesim
