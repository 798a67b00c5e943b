// Trigger events delivered by hand, as the physics world delivers them: to every component of the
// volume's object, with the entering object's first collider as the other one.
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

inline void enterVolume(GameObject& volume, GameObject& entering) {
    Collider& other = colliderOf(entering);
    for (auto& c : volume.components()) ComponentAccess::triggerEnter(*c, other);
}

inline void leaveVolume(GameObject& volume, GameObject& leaving) {
    Collider& other = colliderOf(leaving);
    for (auto& c : volume.components()) ComponentAccess::triggerExit(*c, other);
}

} // namespace lifesim::test
