// The tween phase's cost: 10,000 running tweens, one local move on each of 10,000 objects, long
// enough that none ends while the benchmark runs.
#include "bench_game.h"
#include "platform/object.h"
#include "platform/tween.h"

#include <benchmark/benchmark.h>

#include <string>

namespace lifesim {
namespace {

std::string sceneOf(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",";
        text += R"({"name": "Object)" + std::to_string(i) + R"(", "position": [1, 2, 3]})";
    }
    return text + "]}";
}

using Game = BenchGame<>;

void BM_FrameWith10000Tweens(benchmark::State& state) {
    constexpr int kTweens = 10000;
    Game game(SceneCatalog::inMemory({"Busy"}, "", {{"Busy", sceneOf(kTweens)}}));
    game.load(state, "Busy");
    // A day of frames at 60 a second is far more than the benchmark runs.
    for (auto& root : game.world.sceneRoots())
        game.world.tweens().localMove(root->transform(), {100, 0, 0}, 24 * 3600.0f);
    for (auto _ : state) game.world.step();
    state.counters["tweens"] = double(game.world.tweenRunner().playingCount());
}
BENCHMARK(BM_FrameWith10000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lifesim
