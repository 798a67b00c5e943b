// Timed sequences and scheduled calls of the components, run in the sequence phase of a frame.
#pragma once

#include "platform/sequence.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lifesim {

class Component;

class Scheduler {
public:
    // Reports an error raised inside a sequence or a scheduled call.
    using ErrorSink = std::function<void(const Component&, std::string_view what)>;

    explicit Scheduler(ErrorSink errors) : errors_(std::move(errors)) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the body at once up to its first wait.
    SequenceHandle start(Component& owner, Sequence sequence, std::string_view name,
                         long long frame);
    void stop(SequenceHandle handle);
    void stop(const Component& owner, std::string_view name); // "" = all of the owner's
    bool isRunning(SequenceHandle handle) const;
    size_t runningCount() const;

    void schedule(Component& owner, std::string_view operation, double seconds, long long frame);
    void cancel(const Component& owner, std::string_view operation); // "" = all of the owner's
    bool isScheduled(const Component& owner, std::string_view operation) const;

    // The owner is gone: its sequences and scheduled calls end now.
    void forget(const Component& owner);

    // The sequence phase: resumes every sequence whose wait is over and runs the calls that are
    // due. scaledStep is this frame's scaled time.
    void run(long long frame, double scaledStep);

private:
    struct Running {
        unsigned long long id;
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        long long waitFrame = 0; // frame in which the current wait began; it does not count
        double waited = 0;
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };
    struct Call {
        Component* owner;
        std::string operation;
        double seconds;
        double waited = 0;
        long long frame;
        bool done = false;
    };
    void resume(Running& running, long long frame);
    void finish(Running& running);
    void fail(Running& running, std::exception_ptr error); // reports it, then finishes
    void compact();
    void markDone(Call& call);

    ErrorSink errors_;
    std::vector<std::unique_ptr<Running>> sequences_; // in start order
    std::vector<Call> calls_;                         // in scheduling order
    // What each owner has, so that ending a component (a scene of thousands going at once) does
    // not walk every sequence and call of the world.
    std::unordered_map<const Component*, std::vector<Running*>> sequencesOf_;
    std::unordered_map<const Component*, int> callsOf_; // calls not yet done
    unsigned long long nextId_ = 1;
    int runDepth_ = 0;
    bool dirty_ = false;
};

} // namespace lifesim
