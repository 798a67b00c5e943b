// What loading a big scene costs part by part: the parse of its document alone, with the checks
// of json_document.h and, to compare, with the JSON library's own parser into its own values, and
// an empty game made and freed.
#include "bench_game.h"
#include "engine/json_document.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace lifesim {
namespace {

// The document of BM_ParseAndLoadSceneOf1000Objects (frame_loop_bench.cpp).
std::string sceneOf1000() {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 1000; ++i) {
        if (i) text += ",";
        text += R"({"name": "Object)" + std::to_string(i) +
                R"(", "position": [1, 2, 3], "components": [)";
        text += R"({"type": "Text", "text": "label"}, {"type": "Slider", "value": 0.5})";
        text += R"(], "children": [{"name": "Child", "rotation": [0, 90, 0]}]})";
    }
    return text + "]}";
}

void BM_ParseSceneDocumentOf1000Objects(benchmark::State& state) {
    const std::string text = sceneOf1000();
    for (auto _ : state) {
        JsonDocument document;
        if (!parseJsonDocument(text, document)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseSceneDocumentOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_LibraryParseSceneDocumentOf1000Objects(benchmark::State& state) {
    const std::string text = sceneOf1000();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LibraryParseSceneDocumentOf1000Objects)->Unit(benchmark::kMicrosecond);

void BM_EmptyGameMadeAndFreed(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame<> game(SceneCatalog::inMemory({"Empty"}, "", {{"Empty", R"({"objects": []})"}}));
        benchmark::DoNotOptimize(game.world.frameCount());
    }
}
BENCHMARK(BM_EmptyGameMadeAndFreed)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lifesim
