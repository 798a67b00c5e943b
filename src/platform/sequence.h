// Timed sequences: straight-line game behaviour with waits ("wait 0.5 s, then ...").
//
//   Sequence Door::open() {
//       co_await WaitForSeconds{0.5f};
//       ...
//   }
//   startSequence(open());          // or startSequence("open") for one described by name
//
// Starting a sequence runs its body at once up to its first wait. The engine resumes it in the
// sequence phase of a later frame, at most once per frame:
// - WaitForSeconds ends at the first sequence phase whose accumulated scaled time since the wait
//   began reaches the duration (within a microsecond); the frame in which it began does not count;
// - NextFrame ends in the sequence phase of the next frame;
// - WaitUntil ends at the first sequence phase after the wait began in which its test holds.
// A sequence ends with its body, when stopped, or when its object leaves the hierarchy's active
// state or is destroyed; stopped from inside its own step, it runs on to its next wait.
#pragma once

#include <coroutine>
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

enum class WaitKind { None, Seconds, Frame, Until };

class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;
        std::function<bool()> waitTest;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::Frame;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> test;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        h.promise().waitKind = WaitKind::Until;
        h.promise().waitTest = test;
    }
    void await_resume() const noexcept {}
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
