// What particles cost in the window: level 2 at 1280 x 720 past its briefing, with count
// particles standing round the walking character (in the world: dots that add their light, or
// flakes) or over the whole screen (flakes among the widgets), against the same frame with none.
// Needs a display; under Xvfb with Mesa's software GL and two rasteriser threads:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//       build/release/bench/lifesim_bench --benchmark_filter=ParticlesWindow
// Reports the median frame (milliseconds) and the median processor time of all the process's
// threads (cpu_ms), as WindowFrame does.
#include "window_bench_game.h"

#include "platform/minimap.h"
#include "platform/particle_emitter.h"

#include <benchmark/benchmark.h>

namespace lifesim {
namespace {

enum Kind { WorldDots, WorldFlakes, ScreenFlakes };

void ParticlesWindow(benchmark::State& state) {
    WindowBenchGame game;
    if (!game.open(state, 1280, 720, "Consent")) return;
    game.enterLevel(2);
    World& world = game.world();

    const int count = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    auto* minimap = world.findObjectOfType<Minimap>();
    GameObject* host = kind == ScreenFlakes ? world.findObject("Canvas")
                       : minimap            ? minimap->target.get()
                                            : nullptr;
    if (!host) {
        state.SkipWithError("no walking character or canvas to hold the particles");
        return;
    }
    if (count > 0) {
        auto& fx = host->addComponent<ParticleEmitter>();
        fx.space = kind == ScreenFlakes ? "Screen" : "World";
        fx.shape = kind == WorldDots ? "Dot" : "Flake";
        fx.additive = kind == WorldDots;
        fx.maxParticles = fx.burst = count;
        fx.lifetime = 60;
        fx.speed = 0;
        fx.spin = 90;
        fx.area = kind == ScreenFlakes ? Vec3{1900, 1000, 0} : Vec3{6, 3, 6};
        fx.size = kind == ScreenFlakes ? 30 : 0.15f;
        fx.palette = {{1, 0.8f, 0.3f, 1}, {0.4f, 0.7f, 1, 1}};
        fx.Play();
    }

    if (!game.startDrawing(state)) return;
    game.run(state);
    game.finish(state);
}
// None, a celebration's worth (500) and the most one emitter may hold (4096), of each kind.
BENCHMARK(ParticlesWindow)
    ->ArgsProduct({{0, 500, 4096}, {WorldDots, WorldFlakes, ScreenFlakes}})
    ->ArgNames({"particles", "kind"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
