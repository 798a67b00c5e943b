// Looking objects and components up by path in tests, failing loudly when they are not there.
#pragma once

#include "engine/world.h"

#include <stdexcept>
#include <string>

namespace lifesim::test {

inline GameObject& objectAt(const World& world, const std::string& path) {
    GameObject* o = world.findObject(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

template <class T> T& componentAt(const World& world, const std::string& path) {
    T* c = objectAt(world, path).getComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
}

} // namespace lifesim::test
