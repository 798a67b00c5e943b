#include "host/window_host.h"

#include "engine/view_camera.h"
#include "host/ad_screen.h"
#include "host/autoplay.h"
#include "host/bot_hands.h"
#include "host/crash_report.h"
#include "host/engine_sound.h"
#include "host/exit_codes.h"
#include "host/frame_driver.h"
#include "host/frame_stats.h"
#include "host/game_setup.h"
#include "host/game_window.h"
#include "host/heap_settings.h"
#include "host/host_folders.h"
#include "host/input_recorder.h"
#include "host/process_start.h"
#include "host/script_runner.h"
#include "host/sound_player.h"
#include "host/stop_signals.h"
#include "host/window_input.h"
#include "render/renderer.h"

#include <chrono>
#include <thread>

namespace lifesim {

namespace {

using Clock = std::chrono::steady_clock;

// Holds the frames to real time: frame n is due n steps after the start.
class FramePacer {
public:
    explicit FramePacer(double step) : step_(step) {}

    // Whether to draw frame n: not when it is already more than a frame late, unless the last
    // few were skipped.
    bool shouldDraw(long long n) {
        double late = seconds(Clock::now() - due(n));
        if (late > 0.25) { // far behind (a pause in the debugger, a slow load): start again here
            start_ = Clock::now() - toDuration(double(n) * step_);
            late = 0;
        }
        bool draw = late <= step_ || skipped_ >= 3;
        skipped_ = draw ? 0 : skipped_ + 1;
        return draw;
    }
    void waitFor(long long n) {
        Clock::time_point t = due(n);
        if (Clock::now() < t) std::this_thread::sleep_until(t);
    }

private:
    static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    static Clock::duration toDuration(double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    }
    Clock::time_point due(long long n) const { return start_ + toDuration(double(n) * step_); }

    double step_;
    Clock::time_point start_ = Clock::now();
    int skipped_ = 0;
};

} // namespace

int runWindowed(const CommandLine& options, std::ostream& out, std::ostream& errors) {
    StopSignals signals;
    CrashReport crashReport;
    keepHeapAcrossFrames();

    GameWindow window;
    if (Status opened = window.open("lifesim", options.width, options.height); !opened) {
        errors << "lifesim: " << opened.error() << '\n';
        return exit_code::BadInput;
    }

    GameSetup game;
    WorldOptions worldOptions;
    worldOptions.frameStep = 1.0 / options.fps;
    worldOptions.seed = options.seed;
    worldOptions.cacheDir = defaultCacheFolder();
    if (std::optional<int> failed = game.open(options, out, errors, worldOptions)) return *failed;
    World& world = game.world();

    Renderer renderer(game.dataDir());
    std::string warning;
    if (Status drawing = renderer.init(warning); !drawing) {
        errors << "lifesim: cannot draw: " << drawing.error() << '\n';
        return game.finish(exit_code::BadInput, 0, options, out, errors);
    }
    if (!warning.empty()) errors << "lifesim: " << warning << " (texts are not drawn)\n";

    SoundPlayer sound(world, game.dataDir());
    if (!sound.available())
        errors << "lifesim: no sound device (" << sound.problem() << "): the game runs silent\n";
    EngineSound engineSound(world, sound, game.dataDir());
    AdScreen adScreen(game.platform(), world);
    // The UI laid out once a frame, after the step, for the window's size then: the picture
    // drawn and the hit tests of the input that follows share it, so a click lands on what the
    // person saw.
    int pixelWidth = 1, pixelHeight = 1;
    UiLayout layout;
    auto layOut = [&] {
        window.drawableSize(pixelWidth, pixelHeight);
        layout = layoutUi(world, pixelWidth, pixelHeight);
    };
    layOut(); // for the events before the first frame
    WindowInput input(world, {[&] { return adScreen.covering(); },
                              [&](float x, float y) { return adScreen.click(layout.canvas, x, y); },
                              [&] { return adScreen.closeByKey(); }});
    input.setFocusLossPauses(!options.autoplay);
    std::unique_ptr<InputRecorder> recorder;
    if (options.record) {
        int skipped = 0;
        Result<std::unique_ptr<InputRecorder>> opened = InputRecorder::open(
            *options.record, recordingOptions(options, game.dataDir(), game.firstScene(), true,
                                              game.startingStore(), skipped));
        if (!opened) {
            errors << "lifesim: " << opened.error() << '\n';
            return game.finish(exit_code::BadInput, 0, options, out, errors);
        }
        recorder = std::move(*opened);
        input.record(recorder.get());
        if (skipped > 0)
            errors << "lifesim: " << skipped
                   << " keys of the store cannot go on a command line and are not recorded\n";
    }

    // The keyboard bot's keys and clicks go in through the same input as the person's, on the
    // layout of the frame on screen.
    BotHands hands(input, [&]() -> const UiLayout& { return layout; });
    input.useKeyboard(hands.keyboard(), true);

    long long screenshotFrame = -1;
    bool screenshotFailed = false;
    FrameDriver timing(world, options.fps);
    if (options.screenshot)
        screenshotFrame = std::max(1LL, timing.framesFor(options.screenshotAfter.value_or(1)));
    FramePacer pacer(world.frameStep());

    // What the person did since the last frame, as a script's commands would come.
    auto pollEvents = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            float px = 0, py = 0;
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
                window.toPixels(event.button.x, event.button.y, px, py);
            else if (event.type == SDL_MOUSEMOTION)
                window.toPixels(event.motion.x, event.motion.y, px, py);
            input.handle(event, layout, px, py);
            if (input.fullscreenAsked()) window.toggleFullscreen();
        }
        window.settle();
        // While the bot plays by its moves, they are the input and the person watches; the
        // keyboard bot's keys are read with the person's.
        if (!options.autoplay || options.autoplayKeys) input.updateActions(layout);
        // Closing the window is the game's own quit: the frame loop ends and the store is flushed.
        if (input.quitAsked()) world.quit();
    };
    auto draw = [&] {
        FrameOverlay overlay;
        overlay.pressed = input.pressedButton();
        overlay.held = input.heldControl();
        input.stickPush(overlay.stickX, overlay.stickY);
        overlay.ads = adScreen.overlays();
        overlay.metres = world.texts().text("marker.metres");
        renderer.draw(world, viewCamera(world), overlay, pixelWidth, pixelHeight);
    };
    auto takeScreenshot = [&] {
        glFinish();
        if (Status written = writeScreenshot(*options.screenshot, pixelWidth, pixelHeight);
            !written) {
            errors << "lifesim: " << written.error() << '\n';
            screenshotFailed = true;
        }
        screenshotFrame = -1;
        world.quit();
    };

    // The window's frame: poll the events and the input, step the world, lay out, present the
    // frame drawn last time, draw this one, pace (a frame already late is not drawn, unless the
    // last few were skipped). A drawn frame goes on screen after the next step: on a software
    // rasteriser its pixels are filled on other threads while that step runs, rather than the
    // step waiting for them.
    FrameStats frameStats;
    bool presentedOnce = false;
    std::string drawnScene; // the scene of the frame drawn and not yet presented; empty: none
    auto present = [&] {
        window.present();
        if (options.frameStats) {
            if (!presentedOnce)
                if (std::optional<double> since = secondsSinceProcessStart())
                    frameStats.firstPicture(*since);
            presentedOnce = true;
            frameStats.presented(drawnScene, Clock::now());
        }
        drawnScene.clear();
    };
    FrameDriver::Hooks frame;
    frame.interrupted = [&] { return signals.received() != 0; };
    frame.input = pollEvents;
    frame.output = [&] {
        const long long n = world.frameCount();
        CrashReport::at(world.activeSceneName(), n);
        sound.update();
        engineSound.update();
        layOut();
        if (!drawnScene.empty()) present();
        const bool shoot = screenshotFrame >= 0 && n >= screenshotFrame;
        if (shoot || pacer.shouldDraw(n)) {
            draw();
            drawnScene = world.activeSceneName();
            if (shoot) {
                takeScreenshot();
                present();
            } else {
                glFlush(); // the rasteriser starts on it now
            }
        }
        pacer.waitFor(n);
    };
    FrameDriver driver(world, options.fps, std::move(frame));
    int code = exit_code::Ok;
    if (options.autoplay) {
        // The bot's game at real speed: a demo a person can watch.
        ScriptSession session(driver, &game.platform());
        session.setHands(&hands);
        AutoplayPlan plan;
        plan.folder = autoplayFolder(game.dataDir(), options.autoplayKeys);
        plan.onlyLevel = options.autoplayLevel;
        plan.byKeys = options.autoplayKeys;
        code = runAutoplay(plan, session, game.types(), out, errors);
    } else if (options.script) {
        ScriptSession session(driver, &game.platform());
        session.setHands(&hands);
        if (runScript(game.script().script, session, errors) == ScriptResult::Failed)
            code = exit_code::Failed;
    } else {
        double seconds = options.seconds.value_or(0);
        // However the run stopped ends it the same way: finish() reads a stopping signal itself.
        (void)driver.advance(seconds == 0 ? FrameDriver::kForever : driver.framesFor(seconds));
    }
    if (screenshotFailed && code == exit_code::Ok) code = exit_code::Failed;
    if (options.frameStats) frameStats.report(out);
    if (recorder) recorder->end(world.frameCount());
    return game.finish(code, signals.received(), options, out, errors);
}

} // namespace lifesim
