#include "engine/scheduler.h"

#include "platform/component.h"

#include <algorithm>

namespace lifesim {

namespace {
// Waits compare with this tolerance, so ten 0.01 s frames end a 0.1 s wait.
constexpr double kTolerance = 1e-6;

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
} // namespace

Scheduler::~Scheduler() {
    for (auto& r : sequences_)
        if (r->handle) r->handle.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence, std::string_view name,
                                long long frame) {
    if (!sequence.valid()) return {};
    auto running = std::make_unique<Running>();
    running->id = nextId_++;
    running->owner = &owner;
    running->name = std::string(name);
    running->handle = sequence.release();
    Running& ref = *running;
    sequencesOf_[&owner].push_back(&ref);
    sequences_.push_back(std::move(running));
    resume(ref, frame);
    return SequenceHandle{ref.id};
}

void Scheduler::resume(Running& r, long long frame) {
    r.running = true;
    r.handle.promise().waitKind = WaitKind::None;
    ++runDepth_;
    r.handle.resume();
    --runDepth_;
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        fail(r, std::exchange(promise.error, nullptr));
        return;
    }
    if (r.handle.done() || r.stopped) {
        finish(r);
        return;
    }
    r.waitFrame = frame;
    r.waited = 0;
}

void Scheduler::fail(Running& r, std::exception_ptr error) {
    errors_(*r.owner, "sequence " + (r.name.empty() ? std::string("(unnamed)") : r.name) +
                          " failed: " + describe(error));
    finish(r);
}

void Scheduler::finish(Running& r) {
    if (r.finished) return;
    r.finished = true;
    if (auto it = sequencesOf_.find(r.owner); it != sequencesOf_.end()) {
        std::erase(it->second, &r);
        if (it->second.empty()) sequencesOf_.erase(it);
    }
    if (r.handle) {
        Sequence::Handle h = std::exchange(r.handle, {});
        h.destroy();
    }
    dirty_ = true;
}

void Scheduler::stop(SequenceHandle handle) {
    for (auto& r : sequences_) {
        if (r->id != handle.id || r->finished) continue;
        if (r->running)
            r->stopped = true; // runs on to its next wait, then ends
        else
            finish(*r);
        return;
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    auto it = sequencesOf_.find(&owner);
    if (it == sequencesOf_.end()) return;
    std::vector<Running*> owned = it->second; // finishing one takes it off the list
    for (Running* r : owned) {
        if (r->finished || (!name.empty() && r->name != name)) continue;
        if (r->running)
            r->stopped = true; // runs on to its next wait, then ends
        else
            finish(*r);
    }
}

bool Scheduler::isRunning(SequenceHandle handle) const {
    for (auto& r : sequences_)
        if (r->id == handle.id) return !r->finished && !r->stopped;
    return false;
}

size_t Scheduler::runningCount() const {
    return size_t(std::count_if(sequences_.begin(), sequences_.end(),
                                [](auto& r) { return !r->finished && !r->stopped; }));
}

void Scheduler::schedule(Component& owner, std::string_view operation, double seconds,
                         long long frame) {
    calls_.push_back(Call{&owner, std::string(operation), seconds, 0, frame});
    ++callsOf_[&owner];
}

void Scheduler::markDone(Call& call) {
    call.done = true;
    dirty_ = true;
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

void Scheduler::forget(const Component& owner) {
    // Objects are destroyed at the end of the frame, never from inside one of their own steps,
    // so none of the owner's sequences is running here.
    stop(owner, {});
    cancel(owner, {});
}

void Scheduler::run(long long frame, double scaledStep) {
    ++runDepth_;
    size_t count = sequences_.size(); // sequences started during this phase wait for next frame
    for (size_t i = 0; i < count; ++i) {
        Running& r = *sequences_[i];
        if (r.finished || r.running || r.waitFrame >= frame) continue;
        auto& promise = r.handle.promise();
        bool due = false;
        switch (promise.waitKind) {
        case WaitKind::Seconds:
            r.waited += scaledStep;
            due = r.waited + kTolerance >= promise.waitSeconds;
            break;
        case WaitKind::Frame: due = true; break;
        case WaitKind::Until: {
            // The test is part of the sequence: if it throws, the sequence ends there.
            try {
                due = !promise.waitTest || promise.waitTest();
            } catch (...) {
                fail(r, std::current_exception());
                continue;
            }
            break;
        }
        case WaitKind::None: due = true; break;
        }
        if (due) resume(r, frame);
    }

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
    --runDepth_;
    if (runDepth_ == 0 && dirty_) compact();
}

void Scheduler::compact() {
    std::erase_if(sequences_, [](auto& r) { return r->finished; });
    std::erase_if(calls_, [](const Call& c) { return c.done; });
    dirty_ = false;
}

} // namespace lifesim
