// A world on in-memory scenes and an in-memory store, stepped frame by frame in tests.
#pragma once

#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"

#include "support/find.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lifesim::test {

// A scene document parsed from text that the test knows to be good JSON.
inline SceneDocument sceneDocument(const std::string& text,
                                   const std::string& label = "scenes/Test.json") {
    Result<SceneDocument> parsed = parseSceneDocument(label, text);
    if (!parsed) throw std::invalid_argument(parsed.error());
    return std::move(*parsed);
}

class TestWorld {
public:
    using Scenes = std::initializer_list<std::pair<const std::string, std::string>>;

    // scenes: name -> scene document text, in build order.
    explicit TestWorld(Scenes scenes, WorldOptions options = {})
        : catalog_(SceneCatalog::inMemory(names(scenes), "", std::map(scenes))), options_(options) {
        registerEngineComponents(types_);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Registers component types before the world starts.
    template <class... T> TestWorld& with() {
        types_.add<T...>();
        return *this;
    }

    // Registers component types with a registration function (registerGameComponents).
    TestWorld& withTypes(void (*registerTypes)(TypeRegistry&)) {
        registerTypes(types_);
        return *this;
    }

    // A prefab the scenes may place ("prefab": NAME): its document text.
    TestWorld& withPrefab(std::string name, std::string text) {
        catalog_.addInMemoryPrefab(std::move(name), std::move(text));
        return *this;
    }

    // Assets the scenes may name, as an assets file holds them (engine/asset_file.h).
    TestWorld& withAssets(std::string assetsJson) {
        assetsJson_ = std::move(assetsJson);
        return *this;
    }

    World& start(const std::string& scene) {
        create();
        Status loaded = world_->loadSceneNow(scene);
        EXPECT_TRUE(loaded) << loaded.error();
        return *world_;
    }

    // The world with its assets, no scene loaded yet.
    World& create() {
        world_ = std::make_unique<World>(catalog_, types_, store_, options_);
        if (!assetsJson_.empty()) {
            EXPECT_EQ(loadAssetText(assetsJson_, "assets", "", world_->assets()),
                      std::vector<std::string>{});
        }
        return *world_;
    }

    World& world() { return *world_; }
    MemoryKeyValueStore& store() { return store_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step();
    }
    GameObject& object(const std::string& path) { return objectAt(*world_, path); }
    template <class T> T& component(const std::string& path) {
        return componentAt<T>(*world_, path);
    }

private:
    static std::vector<std::string> names(Scenes scenes) {
        std::vector<std::string> order;
        for (auto& [name, text] : scenes) order.push_back(name);
        return order;
    }

    SceneCatalog catalog_;
    TypeRegistry types_;
    MemoryKeyValueStore store_;
    WorldOptions options_;
    std::string assetsJson_;
    std::unique_ptr<World> world_;
};

} // namespace lifesim::test
