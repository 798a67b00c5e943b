// A world on in-memory scenes and an in-memory store, for benchmarks; Extra are component types
// the benchmark adds to the engine's own.
#pragma once

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace lifesim {

template <class... Extra> struct BenchGame {
    TypeRegistry types;
    MemoryKeyValueStore store;
    SceneCatalog catalog;
    World world;

    explicit BenchGame(SceneCatalog c)
        : catalog(std::move(c)), world(catalog, registered(types), store) {}

    // Loads the scene; the benchmark is skipped with the loader's reasons when it cannot.
    void load(benchmark::State& state, std::string_view scene) {
        if (Status loaded = world.loadSceneNow(scene); !loaded)
            state.SkipWithError(loaded.error().c_str());
    }

    static TypeRegistry& registered(TypeRegistry& t) {
        registerEngineComponents(t);
        if constexpr (sizeof...(Extra) > 0) t.add<Extra...>();
        return t;
    }
};

} // namespace lifesim
