// Timed sequences and scheduled calls of the components, run in the sequence phase of a frame.
//
// A sequence waiting for seconds is not touched until its time comes: the scheduler keeps a clock
// of the scaled time its phases have counted, and a queue of waits keyed on the clock reading at
// which each is due. Waits that end at one reading share one bucket of the queue (found by the
// reading, however the waits filed in a phase interleave), so a scene of props ticking at a few
// periods costs a few queue entries, not one each. Any other wait is asked ready() once a frame:
// in the sequence phase, or in the pass after the tweens for a wait that names that point
// (WaitPoint::AfterTweens). Within a phase or pass, the sequences due resume in the order they
// started.
#pragma once

#include "engine/due_index.h"
#include "platform/sequence.h"

#include <cstdint>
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
    // Right after the tweens advance: resumes the sequences whose wait is asked there and is over.
    void runAfterTweens(long long frame);

private:
    // What the phase reads of each sequence, kept together in one array so that waking thousands
    // touches little memory; the name is cold.
    struct Slot {
        std::uint32_t generation = 1; // moves on when the slot is freed
        bool live = false;
        bool running = false;
        bool stopped = false;
        std::uint64_t order = 0; // start order: who resumes first within a phase
        Sequence::Handle handle;
        Component* owner = nullptr;
    };
    struct Owned {
        std::string name;
    };
    // A sequence in a queue or list, as long as its slot still has this generation. Leaf is the
    // innermost sequence under way when it stopped: what resumes it, without a look at its slot.
    struct Entry {
        Sequence::Handle leaf;
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t order;
    };
    struct Asked { // a wait asked ready()
        Entry entry;
        long long waitFrame; // frame in which the wait began; it does not count
    };
    struct Bucket {
        double due = 0; // clock reading at which its waits end
        std::vector<Entry> entries;
        bool ordered = true;         // entries are in start order
        std::uint64_t lastOrder = 0; // of the latest entry
    };
    struct PendingTimed { // a timed wait begun in a frame whose phase has not run yet
        Entry entry;
        double seconds;
    };
    struct Call {
        Component* owner;
        std::string operation;
        double seconds;
        double waited = 0;
        long long frame;
        bool done = false;
    };

    bool live(const Entry& e) const {
        const Slot& s = slots_[e.slot];
        return s.live && s.generation == e.generation;
    }
    void resume(std::uint32_t slot, long long frame);
    // In the phase: resumes due_ from index from on, up to the first whose start order is not
    // before before; answers where it stopped.
    std::size_t resumeDue(std::size_t from, std::uint64_t before, long long frame);
    void refile(std::size_t count); // puts the sequences resumed from due_ back on the queue
    void fileRun(std::size_t from, std::size_t to, double due);
    std::uint32_t openBucket(double due);
    void settle(std::uint32_t slot, long long frame); // after a step: end it or file its wait
    void wait(std::uint32_t slot, long long frame);   // files the wait the sequence stopped at
    void enqueue(const Entry& entry, double due);
    void enqueueOther(const Entry& entry, double due); // another open bucket or a new one
    void finish(std::uint32_t slot);
    void fail(std::uint32_t slot, std::exception_ptr error); // reports it, then finishes
    void requestStop(std::uint32_t slot);
    void collectDue(long long frame);
    // Asks a wait whether it is over and resumes its sequence if so; false while it is still
    // waiting (it stays in its list), true once it is done with (resumed, failed, or its
    // sequence gone).
    [[nodiscard]] bool resumeIfReady(const Asked& asked, long long frame);
    // Files the waits begun during a phase or pass among the older ones, in start order.
    void mergeNew(std::vector<Asked>& list, std::vector<Asked>& fresh);
    void runCalls(long long frame, double scaledStep);
    void markDone(Call& call);

    ErrorSink errors_;
    std::vector<Slot> slots_; // by index only: a step may start another and move them
    std::vector<Owned> owned_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextOrder_ = 1;
    std::size_t liveCount_ = 0;

    double clock_ = 0;            // scaled time counted by the phases so far
    long long lastPhase_ = 0;     // frame of the last sequence phase; frame 0 (loading) has none
    std::vector<Bucket> buckets_; // the queue on the clock: a heap of bucket indexes
    std::vector<std::uint32_t> heap_;
    std::vector<std::uint32_t> freeBuckets_;
    std::uint32_t lastBucket_ = UINT32_MAX; // where the latest timed wait went
    DueIndex open_;                         // the buckets in the queue by their exact due reading
    std::vector<PendingTimed> pending_;
    std::vector<Asked> polled_;    // waits asked ready(), in start order
    std::vector<Asked> newPolled_; // begun during this phase: asked from the next
    std::vector<Asked> afterTweens_, newAfterTweens_; // the same, for the pass after the tweens
    std::vector<Entry> due_;                          // this phase's work, reused
    std::vector<double> goesBackAt_; // for each of due_: the reading it goes back on the queue at
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    std::uint32_t current_ = kNoSlot; // the sequence resumeDue() is running
    bool currentStopped_ = false;     // and it was stopped during its step
    std::vector<Asked> merged_;
    bool inPhase_ = false; // in the sequence phase or the pass after the tweens

    std::vector<Call> calls_; // in scheduling order
    // What each owner has, so that ending a component (a scene of thousands going at once) does
    // not walk every sequence and call of the world.
    std::unordered_map<const Component*, std::vector<std::uint32_t>> sequencesOf_;
    std::unordered_map<const Component*, int> callsOf_; // calls not yet done
    bool callsDirty_ = false;
};

} // namespace lifesim
