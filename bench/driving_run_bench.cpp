// The drive's town (tests/data/drive) played headless with the real physics, as the driving tests
// play it: the character walks into the car's trigger and gets in, the car drives through the pole
// and the stop volume to the destination. Reported as simulated seconds per wall second.
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "game/gameplay/game_manager.h"
#include "game/presentation/fader2.h"
#include "host/game_types.h"
#include "platform/ui/button.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace lifesim {
namespace {

// Frames until the car has arrived; throws when the drive goes wrong.
long long driveOnce(SceneCatalog& catalog, const TypeRegistry& types) {
    MemoryKeyValueStore store;
    World world(catalog, types, store, WorldOptions{1.0 / 60});
    if (Status loaded = world.loadSceneNow("GamePlay"); !loaded)
        throw std::runtime_error(loaded.error());
    auto active = [&](const char* path) {
        GameObject* o = world.findObject(path);
        return o && o->activeInHierarchy();
    };
    auto until = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) world.step();
        if (!done()) throw std::runtime_error("the drive did not get there");
    };
    for (int i = 0; i < 60; ++i) world.step(); // the car settles
    world.inputActions().moveX = 1;
    until([&] { return active("Canvas/GetIn"); }, 300);
    world.inputActions() = {};
    world.findObject("Canvas/GetIn")->getComponent<Button>()->press();
    world.inputActions().throttle = 1;
    until([&] { return active("Arrived"); }, 2400);
    long long frames = world.frameCount();
    world.shutdown();
    GameManager::_instance = nullptr;
    Fader2::Instance = nullptr;
    return frames;
}

void BM_DrivingRun(benchmark::State& state) {
    Result<SceneCatalog> catalog = SceneCatalog::open(LIFESIM_TEST_DATA_DIR "/drive");
    if (!catalog) {
        state.SkipWithError(catalog.error().c_str());
        return;
    }
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);
    long long frames = 0;
    for (auto _ : state) frames += driveOnce(*catalog, types);
    // Simulated seconds per wall second.
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrivingRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
