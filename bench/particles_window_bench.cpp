// What particles cost in the window: level 2 at 1280 x 720 past its briefing, with count
// particles standing round the walking character (in the world: dots that add their light, or
// flakes) or over the whole screen (flakes among the widgets), against the same frame with none.
// Needs a display; under Xvfb with Mesa's software GL and two rasteriser threads:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24"
//       build/release/bench/lifesim_bench --benchmark_filter=ParticlesWindow
// Reports the median frame (milliseconds) and the median processor time of all the process's
// threads (cpu_ms), as WindowFrame does.
#include "engine/view_camera.h"
#include "game/progress/progress_keys.h"
#include "host/exit_codes.h"
#include "host/game_setup.h"
#include "host/game_window.h"
#include "host/heap_settings.h"
#include "host/host_folders.h"
#include "platform/minimap.h"
#include "platform/particle_emitter.h"
#include "platform/ui/button.h"
#include "render/renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>

namespace lifesim {
namespace {

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

enum Kind { WorldDots, WorldFlakes, ScreenFlakes };

void ParticlesWindow(benchmark::State& state) {
    if (!displayAvailable()) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return;
    }
    keepHeapAcrossFrames();
    GameWindow window;
    if (Status opened = window.open("lifesim", 1280, 720); !opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    TemporaryFolder save("lifesim-bench");
    CommandLine options;
    options.saveDir = save.path();
    options.freshSave = true;
    options.scene = "Consent";
    std::ostringstream out, errors;
    GameSetup game;
    if (game.open(options, out, errors, WorldOptions{})) {
        state.SkipWithError(errors.str().c_str());
        return;
    }
    World& world = game.world();
    world.store().setInt(progress_keys::Level, 2);
    world.store().setInt(progress_keys::LevelUnlock, 2);
    world.loadScene("LoadingScene");
    for (int i = 0; i < 600 && world.activeSceneName() != "GamePlay"; ++i) world.step();
    for (int i = 0; i < 240; ++i) world.step();
    if (GameObject* close = world.findObject("Canvas/BriefingPanel/CloseButton"))
        if (auto* button = close->getComponent<Button>()) button->press();
    for (int i = 0; i < 60; ++i) world.step();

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

    Renderer renderer(game.dataDir());
    std::string warning;
    if (Status drawing = renderer.init(warning); !drawing) {
        state.SkipWithError(drawing.error().c_str());
        return;
    }
    int width = 0, height = 0;
    window.drawableSize(width, height);
    std::vector<double> frames, work;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = processSeconds();
        world.step();
        renderer.draw(world, viewCamera(world), {}, width, height);
        window.present();
        glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        work.push_back((processSeconds() - cpuStart) * 1000);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(work.begin(), work.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["cpu_ms"] = work[work.size() / 2];
    }
    if (game.finish(exit_code::Ok, 0, options, out, errors) != exit_code::Ok)
        state.SkipWithError(errors.str().c_str());
}
// None, a celebration's worth (500) and the most one emitter may hold (4096), of each kind.
BENCHMARK(ParticlesWindow)
    ->ArgsProduct({{0, 500, 4096}, {WorldDots, WorldFlakes, ScreenFlakes}})
    ->ArgNames({"particles", "kind"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
