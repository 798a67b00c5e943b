// Trigger events delivered by hand, as the physics world delivers them: to every active and
// enabled component of the volume's object, with the entering object's first collider as the other
// one, and only while the volume is live (its object active and a collider on it enabled) and the
// other object is active too: a volume that switched itself off reacts to nothing. They return
// whether the event was delivered.
#pragma once

#include "engine/component_access.h"
#include "platform/physics/collider.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lifesim::test {

inline Collider& colliderOf(GameObject& object) {
    Collider* collider = object.getComponent<Collider>();
    if (!collider) throw std::runtime_error(object.path() + " has no collider");
    return *collider;
}

inline bool volumeLive(const GameObject& volume) {
    if (!volume.activeInHierarchy()) return false;
    for (auto& c : volume.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->enabled())
            return true;
    return false;
}

// The receivers are taken first: a reaction may add components or switch the volume off.
template <class Deliver> bool deliverTo(GameObject& volume, GameObject& other, Deliver deliver) {
    Collider& collider = colliderOf(other);
    if (!volumeLive(volume) || !other.activeInHierarchy()) return false;
    std::vector<Ref<Component>> receivers;
    for (auto& c : volume.components()) receivers.emplace_back(c.get());
    for (auto& c : receivers)
        if (c && c->isActiveAndEnabled()) deliver(*c, collider);
    return true;
}

inline bool enterVolume(GameObject& volume, GameObject& entering) {
    return deliverTo(volume, entering, ComponentAccess::triggerEnter);
}

inline bool leaveVolume(GameObject& volume, GameObject& leaving) {
    return deliverTo(volume, leaving, ComponentAccess::triggerExit);
}

} // namespace lifesim::test
