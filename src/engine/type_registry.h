// Component types by the name scene data uses for them.
#pragma once

#include "platform/describe.h"

#include <map>
#include <string>
#include <string_view>

namespace lifesim {

class TypeRegistry {
public:
    template <class... T> void add() { (add(typeInfoOf<T>()), ...); }
    void add(const TypeInfo& info) { types_[info.name] = &info; }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// The engine's own components: the UI widgets, and with them the packages' components.
void registerEngineComponents(TypeRegistry& registry);
// The packages' components: animation controller and clips, minimap, camera rig, walking character.
void registerPackageComponents(TypeRegistry& registry);
void registerWorldComponents(TypeRegistry& registry);

} // namespace lifesim
