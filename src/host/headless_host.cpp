#include "host/headless_host.h"

#include "host/host_folders.h"

#include "host/autoplay.h"
#include "host/exit_codes.h"
#include "host/frame_driver.h"
#include "host/game_setup.h"
#include "host/script_runner.h"
#include "host/stop_signals.h"

#include <algorithm>
#include <chrono>

namespace lifesim {

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& errors) {
    // From the start, so that a signal during start-up also ends the run in order.
    StopSignals signals;
    GameSetup game;
    WorldOptions worldOptions;
    worldOptions.frameStep = 1.0 / options.fps;
    worldOptions.seed = options.seed;
    worldOptions.cacheDir = defaultCacheFolder();
    if (std::optional<int> failed = game.open(options, out, errors, worldOptions)) return *failed;

    World& world = game.world();
    SimulatedPlatform& platform = game.platform();
    // Frames run as fast as the machine allows, but a download or a picture's decoding takes real
    // time: while one is on its way, each frame waits up to one frame step for it first.
    auto frameStep = std::chrono::milliseconds(std::max(1, 1000 / options.fps));
    FrameDriver::Hooks hooks;
    hooks.interrupted = [&signals] { return signals.received() != 0; };
    hooks.input = [&world, &platform, frameStep] {
        if (world.picturesInFlight() > 0)
            world.waitForPictures(frameStep);
        else
            platform.http.waitForNetwork(frameStep);
    };
    FrameDriver driver(world, options.fps, std::move(hooks));
    int code = exit_code::Ok;
    if (options.autoplay) {
        ScriptSession session(driver, &platform);
        AutoplayPlan plan;
        plan.folder = game.dataDir() / "autoplay";
        plan.onlyLevel = options.autoplayLevel;
        code = runAutoplay(plan, session, game.types(), out, errors);
    } else if (options.script) {
        ScriptSession session(driver, &platform);
        ScriptResult result = runScript(game.script().script, session, errors);
        if (result == ScriptResult::Failed) code = exit_code::Failed;
    } else {
        double seconds = options.seconds.value_or(kDefaultSeconds);
        // However the run stopped ends it the same way: finish() reads a stopping signal itself.
        (void)driver.advance(seconds == 0 ? FrameDriver::kForever : driver.framesFor(seconds));
    }
    return game.finish(code, signals.received(), options, out, errors);
}

} // namespace lifesim
