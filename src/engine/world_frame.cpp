// The frame loop: the clock, then each phase in the order of world.h.
#include "engine/world.h"

#include "engine/component_access.h"

#include <algorithm>

namespace lifesim {

using CA = ComponentAccess;

void World::addPhaseHook(FramePhase phase, std::function<void(double)> hook) {
    phaseHooks_.emplace_back(phase, std::move(hook));
}

void World::step() {
    ++frame_;
    // Fixed once for the frame, so a time scale changed during a phase counts from the next step.
    // At scale 0 the scaled clock stands still while unscaledTime_ goes on.
    scaledStep_ = options_.frameStep * double(timeScale_);
    time_ += scaledStep_;
    unscaledTime_ += options_.frameStep;
    // Keys queued since the last step become this frame's and last for one step. Emptying the
    // queue here leaves keys that arrive during the phases for the next frame.
    keysDown_ = keysQueued_;
    keysQueued_.reset();

    runHooks(FramePhase::Platform);
    deliverPictures();
    physics_->advance(scaledStep_);
    runHooks(FramePhase::Physics);
    // Starting comes before updating because runUpdatePhase passes over a component that has not
    // started.
    runStartPhase();
    runUpdatePhase(false);
    scheduler_.run(frame_, scaledStep_);
    tweens_.advance(frame_, scaledStep_);
    scheduler_.runAfterTweens(frame_); // sequences waiting on a tween that has just ended
    runHooks(FramePhase::Tweens);
    runUpdatePhase(true);
    endOfFrame();
    runHooks(FramePhase::EndOfFrame);
}

void World::runHooks(FramePhase phase) {
    for (auto& [p, hook] : phaseHooks_)
        if (p == phase) hook(scaledStep_);
}

void World::runStartPhase() {
    // Swapping the queue out lets a first frame queue more components without disturbing the batch
    // being walked; the outer loop then starts those in this same frame.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // Cleared before the checks, so a component skipped for being inactive is no longer
            // marked as queued and can be queued again.
            CA::startQueued(*c) = false;
            // An object that is going at the end of this frame starts nothing.
            if (CA::started(*c) || CA::destroyed(*c) || !c->isActiveAndEnabled() ||
                c->gameObject().destroyPending())
                continue;
            guarded(*c, "first frame", [&] { CA::firstFrame(*c); });
        }
    }
}

void World::runUpdatePhase(bool late) {
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    size_t count = list.size(); // components created during the phase wait for next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A slot can be null until endOfFrame compacts the list. The state is tested anew at each
        // turn, since an earlier component's update may have disabled or doomed this one.
        if (!c || !CA::started(*c) || !c->isActiveAndEnabled() || c->gameObject().destroyPending())
            continue;
        if (late)
            guarded(*c, "late update", [&] { CA::lateUpdate(*c); });
        else
            guarded(*c, "update", [&] { CA::update(*c); });
    }
}

void World::endOfFrame() {
    // Repeats until the queue stays empty, so objects queued while others are being destroyed also
    // go in this frame.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        // An object whose ancestor is also going is destroyed with the ancestor.
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool underAnother = false;
            for (GameObject* p = o->parent(); p && !underAnother; p = p->parent())
                underAnother = std::find(batch.begin(), batch.end(), p) != batch.end();
            // With a parent and its child both queued, only the parent reaches tops; an object
            // queued twice is entered once.
            if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end())
                tops.push_back(o);
        }
        destroyNow(tops);
    }
    if (pendingScene_) {
        // The request is taken out and cleared before the switch, so one made while the new scene
        // comes to life is kept for a later end of frame.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        if (Status switched = switchScene(name); !switched)
            report(TraceEvent::Kind::Error, switched.error());
    }
    if (compactUpdaters_) {
        // Done outside the update loops, which walk these lists by index. Erasing shifts the
        // entries, so each slot is written again, counted from 1: the entry at index 0 gets slot
        // 1.
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) CA::updateSlot(*updaters_[i]) = i + 1;
        std::erase(lateUpdaters_, nullptr);
        for (size_t i = 0; i < lateUpdaters_.size(); ++i) CA::lateSlot(*lateUpdaters_[i]) = i + 1;
        compactUpdaters_ = false;
    }
}

} // namespace lifesim
