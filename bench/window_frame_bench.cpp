// Frame time of the window: one game frame, the last one's picture presented and this one's drawn,
// at 1280 x 720 and 800 x 600, in every level of the gameplay scene (past the briefing, the HUD and
// the minimap showing). Needs a display; under Xvfb with Mesa's software GL and two rasteriser
// threads:
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/release/bench/lifesim_bench
//       --benchmark_filter=WindowFrame
// Reports the median and the 99th percentile of the frames as counters (milliseconds), and the
// median processor time a frame took in all the process's threads (cpu_ms: the rasteriser's
// threads included), which other work on the machine disturbs less than the wall time.
#include "engine/view_camera.h"
#include "game/progress/progress_keys.h"
#include "host/exit_codes.h"
#include "host/game_setup.h"
#include "host/game_window.h"
#include "host/heap_settings.h"
#include "host/host_folders.h"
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

// Processor time of the whole process (every rasteriser thread too): what a frame costs, whatever
// else the machine runs.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void WindowFrame(benchmark::State& state) {
    if (!displayAvailable()) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return;
    }
    keepHeapAcrossFrames(); // as the game's window does
    GameWindow window;
    int windowWidth = int(state.range(1)), windowHeight = windowWidth == 800 ? 600 : 720;
    if (Status opened = window.open("lifesim", windowWidth, windowHeight); !opened) {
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
    int level = int(state.range(0));
    world.store().setInt(progress_keys::Level, level);
    world.store().setInt(progress_keys::LevelUnlock, level);
    world.loadScene("LoadingScene");
    for (int i = 0; i < 600 && world.activeSceneName() != "GamePlay"; ++i) world.step();
    for (int i = 0; i < 240; ++i) world.step(); // the briefing types its text
    if (GameObject* close = world.findObject("Canvas/BriefingPanel/CloseButton"))
        if (auto* button = close->getComponent<Button>()) button->press();
    for (int i = 0; i < 60; ++i) world.step();

    Renderer renderer(game.dataDir());
    std::string warning;
    if (Status drawing = renderer.init(warning); !drawing) {
        state.SkipWithError(drawing.error().c_str());
        return;
    }
    int width = 0, height = 0;
    window.drawableSize(width, height);
    std::vector<double> frames, work;
    // As the window does: the frame drawn in one pass goes on screen in the next, after the step,
    // which runs while the rasteriser fills the drawn frame's pixels.
    renderer.draw(world, viewCamera(world), {}, width, height);
    glFinish();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = processSeconds();
        world.step();
        window.present();
        renderer.draw(world, viewCamera(world), {}, width, height);
        glFlush();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        work.push_back((processSeconds() - cpuStart) * 1000);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(work.begin(), work.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["cpu_ms"] = work[work.size() / 2];
    }
    if (game.finish(exit_code::Ok, 0, options, out, errors) != exit_code::Ok)
        state.SkipWithError(errors.str().c_str());
}
// Every level, at 1280 x 720 and at 800 x 600.
BENCHMARK(WindowFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1280, 800}})
    ->ArgNames({"level", "width"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lifesim
