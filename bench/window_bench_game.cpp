/*
 * Drives the real game in a window for benchmarks and measures its frames in wall and processor
 * time. open() makes the window and then the game, enterLevel() can step the world into a level
 * without drawing, and startDrawing() builds the renderer that frame() uses, so it must come
 * before frame() or run(). When open() or startDrawing() returns false the benchmark is already
 * marked skipped and the caller should leave. finish() ends the game and skips the benchmark if
 * that fails.
 */
#include "window_bench_game.h"

#include "engine/view_camera.h"
#include "game/progress/progress_keys.h"
#include "host/exit_codes.h"
#include "host/heap_settings.h"
#include "platform/ui/button.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace lifesim {

namespace {

// Processor time of the whole process (every rasteriser thread too): what a frame costs, whatever
// else the machine runs.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value
// (index 2 of 4), an empty list 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

bool WindowBenchGame::open(benchmark::State& state, int width, int height,
                           const std::string& scene) {
    if (!displayAvailable()) {
        state.SkipWithError("no display (run it under xvfb-run)");
        return false;
    }
    keepHeapAcrossFrames(); // as the game's window does
    if (Status opened = window_.open("lifesim", width, height); !opened) {
        state.SkipWithError(opened.error().c_str());
        return false;
    }
    options_.saveDir = save_.path();
    options_.freshSave = true;
    options_.scene = scene;
    // A result that tests true means the game did not open; the reasons are read from errors_.
    if (game_.open(options_, out_, errors_, WorldOptions{})) {
        state.SkipWithError(errors_.str().c_str());
        return false;
    }
    return true;
}

void WindowBenchGame::enterLevel(int level) {
    World& w = world();
    w.store().setInt(progress_keys::Level, level);
    w.store().setInt(progress_keys::LevelUnlock, level);
    w.loadScene("LoadingScene");
    // Stops waiting after 600 steps, 10 simulated seconds at 1/60 s each.
    for (int i = 0; i < 600 && w.activeSceneName() != "GamePlay"; ++i) w.step();
    for (int i = 0; i < 240; ++i) w.step(); // the briefing types its text
    if (GameObject* close = w.findObject("Canvas/BriefingPanel/CloseButton"))
        if (auto* button = close->getComponent<Button>()) button->press();
    for (int i = 0; i < 60; ++i) w.step();
}

bool WindowBenchGame::startDrawing(benchmark::State& state) {
    renderer_ = std::make_unique<Renderer>(game_.dataDir());
    std::string warning;
    if (Status drawing = renderer_->init(warning); !drawing) {
        state.SkipWithError(drawing.error().c_str());
        return false;
    }
    window_.drawableSize(width_, height_);
    renderer_->draw(world(), viewCamera(world()), {}, width_, height_);
    // Waits until the first picture is finished, so its one-time work stays out of the first
    // measured frame.
    glFinish();
    return true;
}

WindowBenchGame::FrameTime WindowBenchGame::frame() {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = processSeconds();
    world().step();
    // Shows the picture drawn by the previous frame, or by startDrawing() the first time; this
    // frame's is drawn after it.
    window_.present();
    renderer_->draw(world(), viewCamera(world()), {}, width_, height_);
    glFlush();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        (processSeconds() - cpuStart) * 1000};
}

std::vector<double> WindowBenchGame::run(benchmark::State& state) {
    std::vector<double> frames, work;
    for (auto _ : state) {
        FrameTime t = frame();
        frames.push_back(t.wallMs);
        work.push_back(t.cpuMs);
    }
    if (!frames.empty()) {
        // Sorts a copy because the caller gets the times in the order they ran. With 200 frames
        // p99 is index 198, the second slowest.
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["cpu_ms"] = median(work);
    }
    return frames;
}

void WindowBenchGame::finish(benchmark::State& state) {
    if (game_.finish(exit_code::Ok, 0, options_, out_, errors_) != exit_code::Ok)
        state.SkipWithError(errors_.str().c_str());
}

} // namespace lifesim
