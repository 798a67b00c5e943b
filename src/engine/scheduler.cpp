#include "engine/scheduler.h"

#include "platform/component.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace lifesim {

namespace {
// Waits compare with this tolerance, so ten 0.01 s frames end a 0.1 s wait.
constexpr double kTolerance = 1e-6;
constexpr std::uint32_t kNoBucket = UINT32_MAX;
constexpr std::size_t kAhead = 8;
// What resumeDue() notes of a sequence that does not go back on the queue at once.
constexpr double kSettled = std::numeric_limits<double>::quiet_NaN();

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

unsigned long long handleId(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<unsigned long long>(slot) + 1) << 32 | generation;
}
} // namespace

Scheduler::~Scheduler() {
    for (Slot& s : slots_)
        if (s.live && s.handle) s.handle.destroy();
}

// ---- starting and ending ----

SequenceHandle Scheduler::start(Component& owner, Sequence sequence, std::string_view name,
                                long long frame) {
    if (!sequence.valid()) return {};
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        owned_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.live = true;
    s.running = false;
    s.stopped = false;
    s.order = nextOrder_++;
    s.handle = sequence.release();
    s.owner = &owner;
    owned_[slot].name.assign(name);
    ++liveCount_;
    sequencesOf_[&owner].push_back(slot);
    SequenceHandle handle{handleId(slot, s.generation)};
    resume(slot, frame);
    return handle;
}

void Scheduler::resume(std::uint32_t slot, long long frame) {
    Sequence::Handle handle = slots_[slot].handle;
    Sequence::promise_type& root = handle.promise();
    root.wait = nullptr;
    slots_[slot].running = true;
    root.leaf.resume(); // the innermost sequence under way; it may start others and move slots_
    slots_[slot].running = false;
    settle(slot, frame);
}

// Inlined into the busy phase: a phase's sequences mostly go back on the queue into the bucket
// the one before them opened.
[[gnu::always_inline]] inline void Scheduler::enqueue(const Entry& e, double due) {
    if (lastBucket_ != kNoBucket) {
        Bucket& b = buckets_[lastBucket_];
        if (b.due == due) {
            b.ordered = b.ordered && e.order >= b.lastOrder;
            b.lastOrder = e.order;
            b.entries.push_back(e);
            return;
        }
    }
    enqueueOther(e, due);
}

void Scheduler::enqueueOther(const Entry& e, double due) {
    if (const std::uint32_t open = open_.find(due); open != DueIndex::kNone) {
        Bucket& b = buckets_[open];
        b.ordered = b.ordered && e.order >= b.lastOrder;
        b.lastOrder = e.order;
        b.entries.push_back(e);
        lastBucket_ = open;
        return;
    }
    const std::uint32_t index = openBucket(due);
    Bucket& b = buckets_[index];
    b.lastOrder = e.order;
    b.entries.push_back(e);
}

// A new bucket for the reading due, in the queue and the index; the latest one filed into.
std::uint32_t Scheduler::openBucket(double due) {
    std::uint32_t index;
    if (!freeBuckets_.empty()) {
        index = freeBuckets_.back();
        freeBuckets_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(buckets_.size());
        buckets_.emplace_back();
    }
    Bucket& b = buckets_[index];
    b.due = due;
    b.ordered = true;
    heap_.push_back(index);
    std::push_heap(heap_.begin(), heap_.end(), [this](std::uint32_t x, std::uint32_t y) {
        return buckets_[x].due > buckets_[y].due;
    });
    lastBucket_ = index;
    open_.insert(due, index);
    return index;
}

// The common step of a busy phase, kept short: the sequences due on the queue before the one
// asked next resume in turn, and each that stops at another wait on scaled time notes the clock
// reading it goes back on the queue at; refile() files them all after the phase. Anything else
// settles as after any step.
std::size_t Scheduler::resumeDue(std::size_t from, std::uint64_t before, long long frame) {
    const std::size_t count = due_.size();
    Entry* due = due_.data();
    double* at = goesBackAt_.data();
    std::size_t i = from;
    for (; i < count && due[i].order < before; ++i) {
        // Sequences that wake now and then are cold: fetch a few ahead, with their components.
        if (i + kAhead < count) {
            const Entry& ahead = due[i + kAhead];
            __builtin_prefetch(ahead.leaf.address());
            __builtin_prefetch(static_cast<const char*>(ahead.leaf.address()) + 64);
            __builtin_prefetch(slots_[ahead.slot].owner);
        }
        Entry& e = due[i];
        double goesBack = kSettled;
        // A slot freed since has moved on its generation: an entry matches only a live one.
        if (slots_[e.slot].generation == e.generation) {
            Sequence::promise_type& root = slots_[e.slot].handle.promise();
            // Only a wait on scaled time sets waitSeconds to 0 or more: a step that ends the
            // sequence, fails or stops at another wait leaves it below 0.
            root.wait = nullptr;
            root.waitSeconds = -1;
            current_ = e.slot;
            e.leaf.resume(); // it may start others and move slots_
            current_ = kNoSlot;
            if (root.waitSeconds >= 0 && !currentStopped_) {
                goesBack = clock_ + root.waitSeconds;
                e.leaf = root.leaf;
            } else {
                currentStopped_ = false;
                settle(e.slot, frame);
            }
        }
        at[i] = goesBack;
    }
    return i;
}

// Files the sequences resumeDue() noted, in runs that go back at one reading.
void Scheduler::refile(std::size_t count) {
    const double* at = goesBackAt_.data();
    if (count == 0) return;
    // Mostly the whole phase goes back together: each reading is the one after it.
    if (std::memcmp(at, at + 1, (count - 1) * sizeof(double)) == 0) {
        if (!std::isnan(at[0])) fileRun(0, count, at[0]);
        return;
    }
    for (std::size_t i = 0; i < count;) {
        const double due = at[i];
        if (std::isnan(due)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && at[end] == due) ++end;
        fileRun(i, end, due);
        i = end;
    }
}

// Files due_[from, to), in start order, among the waits that end at the reading due.
void Scheduler::fileRun(std::size_t from, std::size_t to, double due) {
    std::uint32_t index = lastBucket_ != kNoBucket && buckets_[lastBucket_].due == due
                              ? lastBucket_
                              : open_.find(due);
    if (index == DueIndex::kNone) {
        index = openBucket(due);
        Bucket& b = buckets_[index];
        b.lastOrder = due_[to - 1].order;
        if (from == 0 && to == due_.size()) // the whole phase goes back together: no copy
            b.entries.swap(due_);
        else
            b.entries.assign(due_.begin() + std::ptrdiff_t(from),
                             due_.begin() + std::ptrdiff_t(to));
        return;
    }
    lastBucket_ = index;
    Bucket& b = buckets_[index];
    b.ordered = b.ordered && due_[from].order >= b.lastOrder;
    b.lastOrder = due_[to - 1].order;
    b.entries.insert(b.entries.end(), due_.begin() + std::ptrdiff_t(from),
                     due_.begin() + std::ptrdiff_t(to));
}

void Scheduler::settle(std::uint32_t slot, long long frame) {
    Slot& s = slots_[slot];
    Sequence::Handle handle = s.handle;
    Sequence::promise_type& root = handle.promise();
    if (root.error) {
        fail(slot, std::exchange(root.error, nullptr));
        return;
    }
    if (handle.done() || s.stopped) {
        finish(slot);
        return;
    }
    wait(slot, frame);
}

void Scheduler::wait(std::uint32_t slot, long long frame) {
    const Slot& s = slots_[slot];
    const SequenceWait* w = s.handle.promise().wait;
    Entry e{s.handle.promise().leaf, slot, s.generation, s.order};
    if (w && w->scaledSeconds() >= 0) {
        // Counted from the clock as this frame's phase leaves it: before that phase has run, the
        // wait is filed when it does.
        if (lastPhase_ >= frame)
            enqueue(e, clock_ + w->scaledSeconds());
        else
            pending_.push_back({e, w->scaledSeconds()});
    } else {
        bool afterTweens = w && w->askedAt() == WaitPoint::AfterTweens;
        if (inPhase_)
            (afterTweens ? newAfterTweens_ : newPolled_).push_back({e, frame});
        else // started outside a phase: the newest of all
            (afterTweens ? afterTweens_ : polled_).push_back({e, frame});
    }
}

void Scheduler::fail(std::uint32_t slot, std::exception_ptr error) {
    const Owned& o = owned_[slot];
    errors_(*slots_[slot].owner, "sequence " +
                                     (o.name.empty() ? std::string("(unnamed)") : o.name) +
                                     " failed: " + describe(error));
    finish(slot);
}

void Scheduler::finish(std::uint32_t slot) {
    Slot& r = slots_[slot];
    if (!r.live) return;
    r.live = false;
    r.stopped = false;
    if (++r.generation == 0) r.generation = 1;
    if (auto it = sequencesOf_.find(r.owner); it != sequencesOf_.end()) {
        std::erase(it->second, slot);
        if (it->second.empty()) sequencesOf_.erase(it);
    }
    --liveCount_;
    freeSlots_.push_back(slot);
    // Last: destroying the frame (and every sequence it awaits) runs destructors of its locals.
    if (Sequence::Handle h = std::exchange(r.handle, {})) h.destroy();
}

void Scheduler::requestStop(std::uint32_t slot) {
    Slot& r = slots_[slot];
    if (r.running || slot == current_) {
        r.stopped = true; // runs on to its next wait, then ends
        currentStopped_ = currentStopped_ || slot == current_;
    } else {
        finish(slot);
    }
}

void Scheduler::stop(SequenceHandle handle) {
    auto slot = static_cast<std::uint32_t>((handle.id >> 32) - 1);
    if (handle.id == 0 || slot >= slots_.size() ||
        !live(Entry{{}, slot, static_cast<std::uint32_t>(handle.id), 0}))
        return;
    requestStop(slot);
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    auto it = sequencesOf_.find(&owner);
    if (it == sequencesOf_.end()) return;
    std::vector<std::uint32_t> owned = it->second; // finishing one takes it off the list
    for (std::uint32_t slot : owned) {
        if (!slots_[slot].live || (!name.empty() && owned_[slot].name != name)) continue;
        requestStop(slot);
    }
}

bool Scheduler::isRunning(SequenceHandle handle) const {
    if (handle.id == 0) return false;
    auto slot = static_cast<std::size_t>((handle.id >> 32) - 1);
    if (slot >= slots_.size()) return false;
    const Slot& r = slots_[slot];
    return r.live && r.generation == static_cast<std::uint32_t>(handle.id) && !r.stopped;
}

size_t Scheduler::runningCount() const {
    size_t stopped = size_t(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& r) { return r.live && r.stopped; }));
    return liveCount_ - stopped;
}

void Scheduler::forget(const Component& owner) {
    // Objects are destroyed at the end of the frame, never from inside one of their own steps,
    // so none of the owner's sequences is running here.
    stop(owner, {});
    cancel(owner, {});
}

// ---- the sequence phase ----

void Scheduler::collectDue(long long frame) {
    (void)frame;
    due_.clear();
    int buckets = 0;
    bool ordered = true;
    auto later = [this](std::uint32_t x, std::uint32_t y) {
        return buckets_[x].due > buckets_[y].due;
    };
    while (!heap_.empty() && buckets_[heap_.front()].due <= clock_ + kTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        std::uint32_t index = heap_.back();
        heap_.pop_back();
        Bucket& b = buckets_[index];
        if (due_.empty())
            due_.swap(b.entries); // no copy for the common case of one bucket a phase
        else
            due_.insert(due_.end(), b.entries.begin(), b.entries.end());
        ordered = ordered && b.ordered;
        ++buckets;
        b.entries.clear();
        freeBuckets_.push_back(index);
        if (lastBucket_ == index) lastBucket_ = kNoBucket;
        open_.erase(b.due);
    }
    if (buckets > 1 || !ordered)
        std::sort(due_.begin(), due_.end(),
                  [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // Waits begun in this frame before its phase count from here on, not in this phase. Filed by
    // duration, so that a scene's props starting together at a few periods share a few buckets.
    if (pending_.size() > 1)
        std::sort(pending_.begin(), pending_.end(),
                  [](const PendingTimed& a, const PendingTimed& b) {
                      return a.seconds < b.seconds ||
                             (a.seconds == b.seconds && a.entry.order < b.entry.order);
                  });
    for (const PendingTimed& p : pending_)
        if (live(p.entry)) enqueue(p.entry, clock_ + p.seconds);
    pending_.clear();
}

void Scheduler::run(long long frame, double scaledStep) {
    clock_ += scaledStep;
    lastPhase_ = frame;
    collectDue(frame);

    // The timed waits that are due and the asked ones, together in start order.
    inPhase_ = true;
    std::size_t timed = 0, asked = 0, kept = 0;
    const std::size_t dueCount = due_.size();
    if (goesBackAt_.size() < dueCount) goesBackAt_.resize(dueCount);
    while (timed < dueCount || asked < polled_.size()) {
        // The timed ones before the next asked one, in a tight loop.
        const std::uint64_t nextAsked =
            asked < polled_.size() ? polled_[asked].entry.order : UINT64_MAX;
        timed = resumeDue(timed, nextAsked, frame);
        if (asked == polled_.size()) break;
        const Asked a = polled_[asked++];
        if (!resumeIfReady(a, frame)) polled_[kept++] = a;
    }
    polled_.resize(kept);
    inPhase_ = false;
    refile(dueCount);
    mergeNew(polled_, newPolled_);
    mergeNew(afterTweens_, newAfterTweens_);

    runCalls(frame, scaledStep);
}

void Scheduler::runAfterTweens(long long frame) {
    if (afterTweens_.empty()) return;
    inPhase_ = true; // waits begun now go to the new lists: afterTweens_ stays as it is
    std::size_t kept = 0;
    for (std::size_t i = 0; i < afterTweens_.size(); ++i) {
        const Asked a = afterTweens_[i];
        if (!resumeIfReady(a, frame)) afterTweens_[kept++] = a;
    }
    afterTweens_.resize(kept);
    inPhase_ = false;
    mergeNew(afterTweens_, newAfterTweens_);
    mergeNew(polled_, newPolled_);
}

bool Scheduler::resumeIfReady(const Asked& a, long long frame) {
    const Entry& e = a.entry;
    if (!live(e)) return true;              // ended meanwhile: nothing to keep
    if (a.waitFrame >= frame) return false; // began in this frame: it does not count
    bool ready = true;
    // The test is part of the sequence: if it throws, the sequence ends there.
    try {
        if (SequenceWait* w = slots_[e.slot].handle.promise().wait) ready = w->ready();
    } catch (...) {
        fail(e.slot, std::current_exception());
        return true;
    }
    if (!ready) return false;
    resume(e.slot, frame);
    return true;
}

void Scheduler::mergeNew(std::vector<Asked>& list, std::vector<Asked>& fresh) {
    if (fresh.empty()) return;
    auto earlier = [](const Asked& a, const Asked& b) { return a.entry.order < b.entry.order; };
    std::sort(fresh.begin(), fresh.end(), earlier);
    merged_.clear();
    std::merge(list.begin(), list.end(), fresh.begin(), fresh.end(), std::back_inserter(merged_),
               earlier);
    list.swap(merged_);
    fresh.clear();
}

// ---- scheduled calls ----

void Scheduler::schedule(Component& owner, std::string_view operation, double seconds,
                         long long frame) {
    calls_.push_back(Call{&owner, std::string(operation), seconds, 0, frame});
    ++callsOf_[&owner];
}

void Scheduler::markDone(Call& call) {
    call.done = true;
    callsDirty_ = true;
    if (auto it = callsOf_.find(call.owner); it != callsOf_.end() && --it->second <= 0)
        callsOf_.erase(it);
}

void Scheduler::cancel(const Component& owner, std::string_view operation) {
    if (!callsOf_.count(&owner)) return;
    for (Call& c : calls_)
        if (!c.done && c.owner == &owner && (operation.empty() || c.operation == operation))
            markDone(c);
}

bool Scheduler::isScheduled(const Component& owner, std::string_view operation) const {
    if (!callsOf_.count(&owner)) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.done && c.owner == &owner && (operation.empty() || c.operation == operation);
    });
}

void Scheduler::runCalls(long long frame, double scaledStep) {
    size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].done || calls_[i].frame >= frame) continue;
        calls_[i].waited += scaledStep;
        if (calls_[i].waited + kTolerance < calls_[i].seconds) continue;
        markDone(calls_[i]);
        Component* owner = calls_[i].owner;
        std::string operation = calls_[i].operation; // calls_ may grow during the call
        const OperationInfo* op = owner->typeInfo().findOperation(operation);
        if (!op) {
            errors_(*owner, "no operation named " + operation + " to run");
            continue;
        }
        try {
            // Through the owner, so a sequence does not start on an inactive object.
            runOperation(*owner, *op, 0);
        } catch (const std::exception& e) {
            errors_(*owner, "scheduled " + operation + " failed: " + e.what());
        }
    }
    if (callsDirty_) {
        std::erase_if(calls_, [](const Call& c) { return c.done; });
        callsDirty_ = false;
    }
}

} // namespace lifesim
