// Frame time of the window: one game frame, the last one's picture presented and this one's drawn,
// at 1280 x 720 and 800 x 600, in every level of the gameplay scene (past the briefing, the HUD and
// the minimap showing). Needs a display; under Xvfb with Mesa's software GL and two rasteriser
// threads:
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/release/bench/lifesim_bench
//       --benchmark_filter=WindowFrame
// Reports the median and the 99th percentile of the frames as counters (milliseconds), and the
// median processor time a frame took in all the process's threads (cpu_ms: the rasteriser's
// threads included), which other work on the machine disturbs less than the wall time.
#include "window_bench_game.h"

#include <benchmark/benchmark.h>

namespace lifesim {
namespace {

void WindowFrame(benchmark::State& state) {
    WindowBenchGame game;
    const int width = int(state.range(1)), height = width == 800 ? 600 : 720;
    if (!game.open(state, width, height, "Consent")) return;
    game.enterLevel(int(state.range(0)));
    if (!game.startDrawing(state)) return;
    game.run(state);
    game.finish(state);
}
// Every level, at 1280 x 720 and at 800 x 600.
BENCHMARK(WindowFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1280, 800}})
    ->ArgNames({"level", "width"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
