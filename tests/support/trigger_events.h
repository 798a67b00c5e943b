// Trigger events delivered by hand, as the physics world delivers them: to every component of the
// volume's object, with the entering object's first collider as the other one, and only while the
// volume is live (its object active and a collider on it enabled). They return whether the event
// was delivered.
#pragma once

#include "engine/component_access.h"
#include "platform/physics/collider.h"

#include <stdexcept>
#include <string>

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

inline bool enterVolume(GameObject& volume, GameObject& entering) {
    Collider& other = colliderOf(entering);
    if (!volumeLive(volume)) return false;
    for (auto& c : volume.components()) ComponentAccess::triggerEnter(*c, other);
    return true;
}

inline bool leaveVolume(GameObject& volume, GameObject& leaving) {
    Collider& other = colliderOf(leaving);
    if (!volumeLive(volume)) return false;
    for (auto& c : volume.components()) ComponentAccess::triggerExit(*c, other);
    return true;
}

} // namespace lifesim::test
