// Component types by the name scene data uses for them.
#pragma once

#include "platform/describe.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lifesim {

class TypeRegistry {
public:
    TypeRegistry() = default;
    // Moved, not copied: the index views the keys of the map.
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;
    TypeRegistry(TypeRegistry&&) = default;
    TypeRegistry& operator=(TypeRegistry&&) = default;

    template <class... T> void add() { (add(typeInfoOf<T>()), ...); }
    void add(const TypeInfo& info) {
        auto [it, added] = types_.insert_or_assign(info.name, &info);
        byHash_[it->first] = &info; // the map's key: it stays where it is
    }
    // Looked up by hash: the loader asks once for every component of a scene.
    const TypeInfo* find(std::string_view name) const {
        auto it = byHash_.find(name);
        return it == byHash_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
    std::unordered_map<std::string_view, const TypeInfo*> byHash_;
};

// The engine's own components: the UI widgets, and with them the packages' components.
void registerEngineComponents(TypeRegistry& registry);
// The packages' components: animation controller and clips, minimap, camera rig, walking character.
void registerPackageComponents(TypeRegistry& registry);
void registerWorldComponents(TypeRegistry& registry);

} // namespace lifesim
