// The game in a window for the window benches, set up as the game's window sets itself up: the
// heap kept between frames, a fresh save, the window at its size, the game from a scene of its
// own; and its frame as the window runs it: the step, the last frame's picture presented, this
// one's drawn while the next step runs.
#pragma once

#include "host/command_line.h"
#include "host/game_setup.h"
#include "host/game_window.h"
#include "host/host_folders.h"
#include "render/renderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lifesim {

class WindowBenchGame {
public:
    // False, the benchmark skipped with the reason, when there is no display, window or game.
    bool open(benchmark::State& state, int width, int height, const std::string& scene);
    // Into this level of the gameplay scene past its briefing: the HUD and the minimap showing.
    void enterLevel(int level);
    // The renderer made and the first picture drawn; false (skipped) when it cannot draw.
    bool startDrawing(benchmark::State& state);

    struct FrameTime {
        double wallMs = 0;
        double cpuMs = 0; // every thread of the process: the rasteriser's too
    };
    // One frame as the window runs it.
    FrameTime frame();
    // Runs the benchmark's frames and reports their median and 99th percentile (median_ms, p99_ms)
    // and the median processor time (cpu_ms); the frames' wall times, in order, are returned.
    std::vector<double> run(benchmark::State& state);
    // The game ended as the window ends it; a failure skips the benchmark with the reason.
    void finish(benchmark::State& state);

    World& world() { return game_.world(); }
    const std::filesystem::path& dataDir() const { return game_.dataDir(); }

private:
    GameWindow window_;
    TemporaryFolder save_{"lifesim-bench"};
    CommandLine options_;
    std::ostringstream out_, errors_;
    GameSetup game_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
};

} // namespace lifesim
