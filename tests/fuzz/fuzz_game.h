// What the fuzz targets share: the game's component types and its data folder.
#pragma once

#include "engine/type_registry.h"
#include "host/game_types.h"

#include <string>
#include <string_view>

namespace lifesim::fuzz {

// Every type scene data may name, registered once.
inline const TypeRegistry& gameTypes() {
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerEngineComponents(t);
        registerGameComponents(t);
        return t;
    }();
    return types;
}

inline std::string gameDataDir() {
    return LIFESIM_GAME_DATA_DIR;
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace lifesim::fuzz
