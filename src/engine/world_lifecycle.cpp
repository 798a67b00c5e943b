// The objects' lifecycle: going live, activation spreading down the tree (created, enabled,
// disabled hooks), the first-frame queue, destruction and the survivors of scene changes.
#include "engine/world.h"

#include "engine/component_access.h"

#include <algorithm>
#include <unordered_set>

namespace lifesim {

using CA = ComponentAccess;

void World::hookFailed(Component& component, const char* hook, const char* what) {
    report(TraceEvent::Kind::Error, component.gameObject().path() + " (" +
                                        component.typeInfo().name + ") " + hook +
                                        " failed: " + what);
}

// Activity starts as false so that propagate sees a change and wakes the components of active
// objects.
void World::markLive(GameObject& object) {
    CA::live(object) = true;
    CA::hierarchyActive(object) = false;
    for (auto& c : CA::children(object)) markLive(*c);
}

// Every tree is marked before any hook runs. Those hooks may destroy or reparent a later root,
// hence the test before each propagate.
void World::goLive(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) markLive(*r);
    for (GameObject* r : roots)
        if (!r->destroyPending() && !r->parent()) propagate(*r, true);
}

void World::propagate(GameObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf();
    // An unchanged object ends the walk, since its descendants depend on it only through this
    // flag.
    if (active == CA::hierarchyActive(object)) return;
    CA::hierarchyActive(object) = active;
    auto& components = CA::components(object);
    // The size is read anew each turn because a hook may add components. One already woken by
    // adoptComponent is met again here, and the checks in wake keep its hooks from running twice.
    for (size_t i = 0; i < components.size(); ++i) {
        if (CA::hierarchyActive(object) != active) return; // a hook changed it again
        if (active)
            wake(*components[i]);
        else
            sleep(*components[i]);
    }
    // Copied because hooks may add or move children during the walk; a child that has left this
    // object by its turn is skipped.
    std::vector<GameObject*> children;
    for (auto& c : CA::children(object)) children.push_back(c.get());
    for (GameObject* child : children) {
        if (CA::hierarchyActive(object) != active) return;
        if (child->parent() == &object) propagate(*child, active);
    }
}

void World::refreshHierarchy(GameObject& object) {
    GameObject* parent = object.parent();
    propagate(object, !parent || CA::hierarchyActive(*parent));
}

// Creation comes once, on the first wake; the enabled hook comes on every return to activity. The
// slot is the list size after the push, so the first updater gets 1 and 0 is left to mean "not
// listed".
void World::wake(Component& c) {
    if (CA::destroyed(c)) return;
    if (!CA::created(c)) {
        unsigned hooks = CA::frameHooks(c);
        if (hooks & 1) {
            updaters_.push_back(&c);
            CA::updateSlot(c) = updaters_.size();
        }
        if (hooks & 2) {
            lateUpdaters_.push_back(&c);
            CA::lateSlot(c) = lateUpdaters_.size();
        }
        record_.created(c.typeInfo());
        guarded(c, "created", [&] { CA::create(c); });
    }
    // Tested after the created hook, which may itself have disabled the component or its object.
    if (c.isActiveAndEnabled() && !CA::enabledNotified(c)) {
        guarded(c, "enabled", [&] { CA::enable(c); });
        queueStart(c);
    }
}

void World::sleep(Component& c) {
    if (CA::enabledNotified(c)) guarded(c, "disabled", [&] { CA::disable(c); });
    // Outside the test, so it also reaches a component that was already disabled. Disabling just
    // the component goes through refreshComponent, which makes no such call.
    scheduler_.stop(c, {});
}

// The flag keeps a component from being queued twice: enabled, disabled and enabled again before
// the start phase, it still has one entry.
void World::queueStart(Component& c) {
    if (CA::started(c) || CA::startQueued(c)) return;
    CA::startQueued(c) = true;
    pendingStart_.push_back(&c);
}

void World::refreshComponent(Component& c) {
    // A component not yet created is left to wake, which handles its enabling when the object
    // first becomes active.
    if (!CA::created(c) || CA::destroyed(c)) return;
    if (c.isActiveAndEnabled() && !CA::enabledNotified(c)) {
        guarded(c, "enabled", [&] { CA::enable(c); });
        queueStart(c);
    } else if (!c.isActiveAndEnabled() && CA::enabledNotified(c)) {
        guarded(c, "disabled", [&] { CA::disable(c); });
    }
}

void World::adoptComponent(Component& c) {
    if (c.gameObject().activeInHierarchy()) wake(c);
}

// ---- destruction ----

void World::destroy(GameObject& object) {
    if (object.destroyPending()) return;
    CA::destroyPending(object) = true;
    pendingDestroy_.push_back(&object);
}

// Runs the hooks and unhooks the components but frees nothing; an object's own components go
// before its children's.
void World::teardown(GameObject& object) {
    CA::destroyPending(object) = true;
    for (size_t i = 0; i < CA::components(object).size(); ++i) {
        Component& c = *CA::components(object)[i];
        if (CA::destroyed(c)) continue;
        if (CA::enabledNotified(c)) guarded(c, "disabled", [&] { CA::disable(c); });
        guarded(c, "destroyed", [&] { CA::destroy(c); });
        scheduler_.forget(c);
        // The entry is nulled rather than erased, because erasing would shift the others and make
        // their slots wrong. endOfFrame closes the gaps.
        if (std::size_t& slot = CA::updateSlot(c)) {
            updaters_[slot - 1] = nullptr;
            slot = 0;
            compactUpdaters_ = true;
        }
        if (std::size_t& slot = CA::lateSlot(c)) {
            lateUpdaters_[slot - 1] = nullptr;
            slot = 0;
            compactUpdaters_ = true;
        }
        CA::startQueued(c) = false; // taken off pendingStart_ by destroyNow, all in one pass
    }
    for (size_t i = 0; i < CA::children(object).size(); ++i) teardown(*CA::children(object)[i]);
}

// The list should hold no object twice and none beneath another, as endOfFrame ensures: an object
// freed along with its ancestor would leave a dangling pointer for its own turn.
void World::destroyNow(const std::vector<GameObject*>& objects) {
    // Mark every subtree first, so destroy requests from their own hooks are ignored; run every
    // hook while all of the objects still exist; then free them. A request still waiting for the
    // end of the frame (made between frames) goes with its object.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        CA::destroyPending(o) = true;
        std::erase(pendingDestroy_, &o);
        for (auto& c : CA::children(o)) mark(*c);
    };
    for (GameObject* o : objects) mark(*o);
    for (GameObject* o : objects) teardown(*o);
    // Must come before the freeing, since the test reads each component. Teardown has cleared the
    // flag of those that are going.
    std::erase_if(pendingStart_, [](Component* c) { return !CA::startQueued(*c); });
    // Freed here: children one by one, top-level objects in one pass over each list (a scene
    // change frees thousands at once).
    std::unordered_set<const GameObject*> tops;
    for (GameObject* o : objects) {
        if (o->parent())
            o->parent()->detachChild(*o).reset();
        else
            tops.insert(o);
    }
    if (tops.empty()) return;
    for (auto* list : {&sceneRoots_, &survivors_})
        std::erase_if(*list,
                      [&](const std::unique_ptr<GameObject>& r) { return tops.count(r.get()); });
}

// Hands the object to the caller, who must keep the result or the object is freed. Null means it
// had no parent and was in neither list.
std::unique_ptr<GameObject> World::takeOwnership(GameObject& object) {
    if (GameObject* parent = object.parent()) return parent->detachChild(object);
    for (auto* list : {&sceneRoots_, &survivors_}) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &object; });
        if (it != list->end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::dontDestroyOnLoad(GameObject& object) {
    for (auto& s : survivors_)
        if (s.get() == &object) return;
    // World values are read while the parent still counts. A child at local x 1 under an
    // unrotated, unscaled parent at x 10 is at 11, and is put back at 11 once it is a root.
    Vec3 position = object.transform().position();
    Quat rotation = object.transform().rotation();
    bool wasChild = object.parent() != nullptr;
    std::unique_ptr<GameObject> owned = takeOwnership(object);
    if (!owned) return;
    survivors_.push_back(std::move(owned));
    if (wasChild) {
        // Only whole root objects survive; a child is lifted to the top, where it stays put.
        object.transform().setPosition(position);
        object.transform().setRotation(rotation);
        // Without a parent, activity rests on the object's own flag, so one lifted from under an
        // inactive parent may wake here.
        refreshHierarchy(object);
    }
}

} // namespace lifesim
