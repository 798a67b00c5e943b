// The test town (tests/data/town) loaded in a world of its own, with the engine's and the game's
// component types; cacheDir is where its navigation meshes are cached (empty: in memory only).
#pragma once

#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "host/game_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace lifesim::test {

struct TownWorld {
    TypeRegistry types;
    MemoryKeyValueStore store;
    SceneCatalog catalog;
    std::unique_ptr<World> world;

    explicit TownWorld(const std::filesystem::path& cacheDir = {},
                       const std::filesystem::path& bakedNavDir = {})
        : catalog(open()) {
        registerEngineComponents(types);
        registerGameComponents(types);
        WorldOptions options;
        options.cacheDir = cacheDir;
        options.bakedNavDir = bakedNavDir;
        world = std::make_unique<World>(catalog, types, store, options);
        Status loaded = world->loadSceneNow("Town");
        EXPECT_TRUE(loaded) << loaded.error();
    }
    static SceneCatalog open() {
        Result<SceneCatalog> c = SceneCatalog::open(LIFESIM_TEST_DATA_DIR "/town");
        if (!c) throw std::runtime_error(c.error());
        return std::move(*c);
    }
    NavWorld& nav() { return world->navigation(); }
};

} // namespace lifesim::test
