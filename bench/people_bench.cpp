// What the people's clips cost a frame: forty of the player's model walking about, each posed by
// its Animator every frame, against the same forty with their Animators off (standing still in
// their rest pose). The renderer draws whatever their transforms say, so this is the whole of it.
#include "bench_game.h"
#include "engine/file_read.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace lifesim {
namespace {

constexpr int kPeople = 40;

std::string crowd(bool animated) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < kPeople; ++i) {
        if (i) text += ",";
        text += R"({"name": "Man)" + std::to_string(i) +
                R"(", "prefab": "young_man", "position": [)" + std::to_string(i * 2) + R"(, 0, 0])";
        if (!animated) text += R"(, "overrides": {".": {"Animator": {"enabled": false}}})";
        text += "}";
    }
    return text + "]}";
}

void BM_FortyPeopleWalking(benchmark::State& state) {
    const bool animated = state.range(0) != 0;
    FileRead prefab = readRegularFile(LIFESIM_GAME_DATA_DIR "/prefabs/young_man.json", 1 << 20);
    if (!prefab.ok()) {
        state.SkipWithError(prefab.problem.c_str());
        return;
    }
    SceneCatalog catalog = SceneCatalog::inMemory({"Crowd"}, "", {{"Crowd", crowd(animated)}});
    catalog.addInMemoryPrefab("young_man", prefab.bytes);
    BenchGame<> game(std::move(catalog));
    game.load(state, "Crowd");
    game.world.step();
    long long frame = 0;
    for (auto _ : state) {
        // each one walks to and fro along Z at up to 3 m/s: the gait blends stand, walk and run
        ++frame;
        for (int i = 0; i < kPeople; ++i) {
            GameObject* man = game.world.findObject("Man" + std::to_string(i));
            Vec3 p = man->transform().position();
            man->transform().setPosition({p.x, 0, float(std::sin((frame + i * 7) * 0.02) * 25)});
        }
        game.world.step();
    }
    state.SetLabel(animated ? "animated" : "animators off");
}
BENCHMARK(BM_FortyPeopleWalking)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lifesim
