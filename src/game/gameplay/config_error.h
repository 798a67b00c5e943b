// Configuration errors of the gameplay and mission components beyond an empty reference (that is
// Component::require): a per-car array without an entry for the current number, an object without
// the component a step needs. Each check writes one error line (Component::logError) naming the
// caller's type and object path, the field and what was expected, and answers null so that the
// caller stops the operation there: the steps before it have taken effect, and bad scene data
// never takes the game down.
#pragma once

#include "platform/object.h"

#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

// Entry `index` of a list of references, or null with a line saying which entry is missing.
template <class T>
T* entryAt(const Component& caller, const std::vector<Ref<T>>& list, int index,
           std::string_view field) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        caller.logError("has no entry " + std::to_string(index) + " in " + std::string(field) +
                        " (it has " + std::to_string(list.size()) + ")");
        return nullptr;
    }
    T* entry = list[static_cast<size_t>(index)].get();
    if (!entry)
        caller.logError("finds entry " + std::to_string(index) + " of " + std::string(field) +
                        " empty");
    return entry;
}

// The component C on `object`, or null with a line naming the field that led there.
template <class C>
C* componentOn(const Component& caller, const GameObject& object, std::string_view field) {
    C* found = object.getComponent<C>();
    if (!found)
        caller.logError("finds no " + std::string(C::TypeName) + " on " + object.path() + " (" +
                        std::string(field) + ")");
    return found;
}

} // namespace lifesim
