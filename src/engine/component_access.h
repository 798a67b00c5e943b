// The engine's side door into components and objects: lifecycle state and hooks that the game
// itself must not touch.
#pragma once

#include "platform/object.h"

namespace lifesim {

// Keeps no state and decides nothing about order: the caller must know which hook is due. Where a
// wrapper also sets a flag, it does so before the hook, so code run from the hook already sees the
// new state.
struct ComponentAccess {
    static void attach(Component& c, GameObject& object) { c.object_ = &object; }
    static bool created(const Component& c) { return c.created_; }
    static bool started(const Component& c) { return c.started_; }
    // Handed out by reference because the caller both reads and sets it; the created, started and
    // destroyed flags are read-only here and change through the wrappers below.
    static bool& startQueued(Component& c) { return c.startQueued_; }
    static bool& enabledNotified(Component& c) { return c.enabledNotified_; }
    static bool destroyed(const Component& c) { return c.destroyed_; }

    static void create(Component& c) {
        c.created_ = true;
        c.onCreated();
    }
    static void enable(Component& c) {
        c.enabledNotified_ = true;
        c.onEnabled();
    }
    static void disable(Component& c) {
        c.enabledNotified_ = false;
        c.onDisabled();
    }
    static void firstFrame(Component& c) {
        c.started_ = true;
        c.onFirstFrame();
    }
    static void update(Component& c) { c.onUpdate(); }
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void triggerStay(Component& c, Collider& other) { c.onTriggerStay(other); }
    static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
    static void lateUpdate(Component& c) { c.onLateUpdate(); }
    // A component that was never created is marked but gets no onDestroyed. Nothing stops a second
    // call from running the hook again, and disable is not called from here.
    static void destroy(Component& c) {
        c.destroyed_ = true;
        if (c.created_) c.onDestroyed();
    }

    static std::size_t& updateSlot(Component& c) { return c.updateSlot_; }
    static std::size_t& lateSlot(Component& c) { return c.lateSlot_; }
    static unsigned frameHooks(const Component& c) { return c.frameHooks(); }
    static bool& live(GameObject& o) { return o.live_; }
    static bool& destroyPending(GameObject& o) { return o.destroyPending_; }
    static bool& hierarchyActive(GameObject& o) { return o.activeInHierarchy_; }
    // The owning list itself, so adding or removing entries invalidates iterators of a loop over
    // it.
    static std::vector<std::unique_ptr<Component>>& components(GameObject& o) {
        return o.components_;
    }
    static std::vector<std::unique_ptr<GameObject>>& children(GameObject& o) { return o.children_; }
    // Sets the link upwards only; the parent's list of children has to be changed separately.
    static void setParent(GameObject& child, GameObject* parent) { child.parent_ = parent; }
};

} // namespace lifesim
