// The game world's costs: one physics frame of a busy town, building the town's navigation mesh,
// and how fast the headless game drives a car through the test town.
#include "bench_game.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "host/frame_driver.h"
#include "host/game_types.h"
#include "host/host_folders.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "host/script_session.h"
#include "platform/vehicle/car_controller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace lifesim {
namespace {

// Builds the scene as JSON text. The ground opens the object list, so each later object can start
// with a comma, and the return closes the list. With no cars and no triggers the text is still a
// whole scene.
std::string busyTown(int cars, int triggers) {
    std::string s = R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
    // Cars stand five to a row, 12 apart, and the row number gives z. Car 7 has 7 % 5 = 2 and 7 /
    // 5 = 1, so it stands at x 0, z -12. The index is in each wheel path too, which keeps every
    // car on its own four wheels.
    for (int i = 0; i < cars; ++i) {
        std::string n = std::to_string(i), x = std::to_string(12 * (i % 5) - 24),
                    z = std::to_string(12 * (i / 5) - 24);
        s += R"(, {"name": "Car)" + n + R"(", "tag": "player", "position": [)" + x + ", 0, " + z +
             R"(], "components": [{"type": "Rigidbody", "mass": 800},
               {"type": "BoxCollider", "center": [0, 0.75, 0], "size": [1.8, 0.9, 4.2]},
               {"type": "CarController", "canControl": true, "speed": 15, "motorForce": 4000,
                "wheels": ["Car)" +
             n + "/FL\", \"Car" + n + "/FR\", \"Car" + n + "/RL\", \"Car" + n +
             R"(/RR"]}], "children": [
               {"name": "FL", "position": [-0.85, 0.35, 1.35]}, {"name": "FR", "position": [0.85, 0.35, 1.35]},
               {"name": "RL", "position": [-0.85, 0.35, -1.35]}, {"name": "RR", "position": [0.85, 0.35, -1.35]},
               {"name": "Trigger", "position": [-2, 1, 0],
                "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 3]}]}]})";
    }
    // Volumes stand ten to a row, 8 apart: volume 23 is at x 8 * 3 - 40 = -16, z 8 * 2 - 20 = -4.
    // Centred at height 1 and 2 high, they reach down to the ground, where the cars pass through
    // them.
    for (int i = 0; i < triggers; ++i)
        s += R"(, {"name": "Volume)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(8 * (i % 10) - 40) + ", 1, " + std::to_string(8 * (i / 10) - 20) +
             R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]})";
    return s + "]}";
}

// One frame of a town with 20 cars driving in circles and 50 trigger volumes (plus each car's
// own enter trigger).
void BM_PhysicsFrameTwentyCarsFiftyTriggers(benchmark::State& state) {
    BenchGame<> game(SceneCatalog::inMemory({"Town"}, "", {{"Town", busyTown(20, 50)}}));
    game.load(state, "Town");
    game.world.inputActions().throttle = 1;
    game.world.inputActions().steer = 0.3f;
    // These steps run before the timed loop, so the cars' settling and first acceleration are not
    // in the measured frames.
    for (int i = 0; i < 120; ++i) game.world.step(); // on their wheels and under way
    for (auto _ : state) game.world.step();
}
BENCHMARK(BM_PhysicsFrameTwentyCarsFiftyTriggers)->Unit(benchmark::kMicrosecond);

// The members' order matters: the registry, store and catalog are constructed before the world
// that is given them, and destroyed after it.
struct TownGame {
    TypeRegistry types;
    MemoryKeyValueStore store;
    SceneCatalog catalog;
    World world;
    static SceneCatalog open() { return std::move(*SceneCatalog::open(LIFESIM_TOWN_DIR)); }
    // Returns the registry it was given, so that the types can be registered inside the
    // initialiser list, before the world's constructor runs.
    static TypeRegistry& registered(TypeRegistry& t) {
        registerEngineComponents(t);
        registerGameComponents(t);
        return t;
    }
    explicit TownGame(WorldOptions options = {})
        : catalog(open()), world(catalog, registered(types), store, options) {
        // Throwing here keeps a benchmark from timing an empty world.
        if (Status loaded = world.loadSceneNow("Town"); !loaded)
            throw std::runtime_error("the town does not load: " + loaded.error());
    }
};

// Building one mesh of the town with Recast, cold: argument 0 the walkers', 1 the cars'.
void BM_TownNavMeshBuild(benchmark::State& state) {
    TownGame town;
    // Collected once, outside the loop, so the time is that of building alone.
    StaticGeometry geometry = town.world.physics().staticGeometry();
    NavSettings settings = state.range(0) == 0 ? NavSettings{} : carNavSettings();
    std::vector<unsigned char> data;
    for (auto _ : state) {
        Result<std::vector<unsigned char>> built = buildNavMeshData(geometry, settings);
        if (!built) state.SkipWithError(built.error().c_str());
        // Kept beyond the iteration, because the byte counter below reads the last mesh built.
        data = std::move(*built);
        benchmark::DoNotOptimize(data.data());
    }
    // The list has three entries to a triangle, so 3000 entries are 1000 triangles.
    state.counters["triangles"] = double(geometry.triangles.size() / 3);
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_TownNavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The town's two meshes read back from the cache folder, as every run after the first does.
void BM_TownNavMeshFromCache(benchmark::State& state) {
    TemporaryFolder cache("lifesim-bench-cache");
    WorldOptions options;
    options.cacheDir = cache.path();
    TownGame town(options);
    town.world.navigation().mesh(NavAgentKind::Walker); // built once and written
    town.world.navigation().mesh(NavAgentKind::Car);
    int fromFile = 0;
    for (auto _ : state) {
        // A new NavWorld each time round holds no mesh from the round before, so both must be
        // fetched again.
        NavWorld nav(
            town.world.physics(), [](const std::string&) {}, [](const std::string&) {},
            cache.path());
        nav.sceneChanged("Town");
        benchmark::DoNotOptimize(nav.mesh(NavAgentKind::Walker));
        benchmark::DoNotOptimize(nav.mesh(NavAgentKind::Car));
        // The counts belong to this round's NavWorld, so they are added up here before it goes.
        fromFile += nav.counts().fromFile;
    }
    // Two meshes a round: 50 rounds must have read 100 from files. Any other number means that
    // some were built, and the time would not be the cache's.
    if (fromFile != 2 * int(state.iterations())) state.SkipWithError("not read from the cache");
}
BENCHMARK(BM_TownNavMeshFromCache)->Unit(benchmark::kMillisecond);

// The driving script of the test town, headless: simulated seconds per wall-clock second. The
// meshes come from the cache, as on every run but the first.
void BM_HeadlessDrivingScript(benchmark::State& state) {
    TemporaryFolder cache("lifesim-bench-cache");
    WorldOptions options;
    options.cacheDir = cache.path();
    {
        // This town only fills the cache folder. Its scope ends before the timing starts, so the
        // runs below share nothing with it but the files.
        TownGame warm(options);
        warm.world.navigation().mesh(NavAgentKind::Walker);
        warm.world.navigation().mesh(NavAgentKind::Car);
    }
    ScriptParse script = parseScript("call Car1 CarController.SetCanControl 1\n"
                                     "drive Destination within 3\n",
                                     "bench.script");
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        // Each round needs a fresh town, as the script moves the car. Loading it counts in the
        // benchmark's own time but not in the wall sum, whose clock starts after the setup.
        TownGame town(options);
        FrameDriver driver(town.world, 60);
        ScriptSession session(driver);
        std::ostringstream errors;
        auto start = std::chrono::steady_clock::now();
        if (runScript(script.script, session, errors) != ScriptResult::Passed)
            state.SkipWithError(errors.str().c_str());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The 60 must match the rate given to the FrameDriver: 1800 frames are then 30 simulated
        // seconds.
        simulated += double(town.world.frameCount()) / 60;
    }
    // The sums are divided, not each round's ratio averaged: 60 simulated seconds in 2 wall
    // seconds read as 30.
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = simulated / double(state.iterations());
}
BENCHMARK(BM_HeadlessDrivingScript)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
