#include "host/headless_host.h"
#include "host/input_recorder.h"

#include "host/host_folders.h"

#include "host/autoplay.h"
#include "host/bot_hands.h"
#include "host/exit_codes.h"
#include "host/frame_driver.h"
#include "host/game_setup.h"
#include "host/script_runner.h"
#include "host/stop_signals.h"
#include "host/window_input.h"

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
    worldOptions.cacheDir = options.bakeNavmesh ? *options.bakeNavmesh : defaultCacheFolder();
    if (options.bakeNavmesh) {
        // The bake starts from nothing: every mesh in the folder after it is one the game made.
        std::error_code ec;
        std::filesystem::create_directories(*options.bakeNavmesh, ec);
        for (const auto& entry : std::filesystem::directory_iterator(*options.bakeNavmesh, ec))
            if (entry.path().filename().string().starts_with("navmesh-"))
                std::filesystem::remove(entry.path(), ec);
    }
    if (std::optional<int> failed = game.open(options, out, errors, worldOptions)) return *failed;

    World& world = game.world();
    SimulatedPlatform& platform = game.platform();
    // Frames run as fast as the machine allows, but a download or a picture's decoding takes real
    // time: while one is on its way, each frame waits up to one frame step for it first.
    auto frameStep = std::chrono::milliseconds(std::max(1, 1000 / options.fps));
    // The keys and clicks of the keyboard bot (and of scripts that act as it does) reach the game
    // as the window's do, on a screen of the window's size; no person's keyboard is there. Full-
    // screen ads close by themselves, as they do headless.
    // A play recorded in the window is played back with its ads as the window has them: they stay
    // until closed (the recording says when), and take the clicks and keys while they are up.
    WindowInput::AdScreen adScreen;
    if (options.adsByHand) {
        platform.ads.config().autoClose.reset();
        platform.splashAds.autoClose.reset();
        adScreen.covering = [&platform] {
            return platform.ads.fullScreenAd().has_value() || platform.splashAds.onScreen();
        };
    }
    WindowInput input(world, adScreen);
    UiLayout layout;
    BotHands hands(input, [&]() -> const UiLayout& {
        layout = layoutUi(world, hands.screenWidth(), hands.screenHeight());
        return layout;
    });
    hands.setScreen(options.width, options.height);
    input.useKeyboard(hands.keyboard(), false);
    std::unique_ptr<InputRecorder> recorder;
    if (options.record) {
        int skipped = 0;
        Result<std::unique_ptr<InputRecorder>> opened = InputRecorder::open(
            *options.record, recordingOptions(options, game.dataDir(), game.firstScene(),
                                              options.adsByHand, game.startingStore(), skipped));
        if (!opened) {
            errors << "lifesim: " << opened.error() << '\n';
            return game.finish(exit_code::BadInput, 0, options, out, errors);
        }
        recorder = std::move(*opened);
        input.record(recorder.get());
    }
    FrameDriver::Hooks hooks;
    hooks.interrupted = [&signals] { return signals.received() != 0; };
    hooks.input = [&world, &platform, frameStep, &input, &layout] {
        if (world.picturesInFlight() > 0)
            world.waitForPictures(frameStep);
        else
            platform.http.waitForNetwork(frameStep);
        input.updateActions(layout);         // the screen as the bot's last key or click saw it
        if (input.quitAsked()) world.quit(); // a recording's window closed
    };
    FrameDriver driver(world, options.fps, std::move(hooks));
    int code = exit_code::Ok;
    if (options.autoplay) {
        ScriptSession session(driver, &platform);
        session.setHands(&hands);
        AutoplayPlan plan;
        plan.folder = autoplayFolder(game.dataDir(), options.autoplayKeys);
        plan.onlyLevel = options.autoplayLevel;
        plan.byKeys = options.autoplayKeys;
        code = runAutoplay(plan, session, game.types(), out, errors);
    } else if (options.script) {
        ScriptSession session(driver, &platform);
        session.setHands(&hands);
        ScriptResult result = runScript(game.script().script, session, errors);
        if (result == ScriptResult::Failed) code = exit_code::Failed;
    } else {
        double seconds = options.seconds.value_or(kDefaultSeconds);
        // However the run stopped ends it the same way: finish() reads a stopping signal itself.
        (void)driver.advance(seconds == 0 ? FrameDriver::kForever : driver.framesFor(seconds));
    }
    if (recorder) recorder->end(world.frameCount());
    return game.finish(code, signals.received(), options, out, errors);
}

} // namespace lifesim
