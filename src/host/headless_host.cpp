#include "host/headless_host.h"

#include "engine/asset_file.h"
#include "engine/file_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "host/autoplay.h"
#include "host/exit_codes.h"
#include "host/frame_driver.h"
#include "host/game_types.h"
#include "host/host_folders.h"
#include "host/scene_check.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "host/simulated_platform.h"
#include "host/stop_signals.h"
#include "host/trace_line.h"

#include <algorithm>
#include <chrono>
#include <csignal>

namespace lifesim {

namespace {

std::string signalName(int number) {
    if (number == SIGINT) return "SIGINT";
    if (number == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(number);
}

std::string sceneList(const SceneCatalog& catalog) {
    std::string names;
    for (const std::string& name : catalog.buildOrder())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& errors) {
    // From the start, so that a signal during start-up also ends the run in order.
    StopSignals signals;
    TypeRegistry types;
    registerEngineComponents(types);
    registerGameComponents(types);

    // The script first: a typo in it fails before anything else is touched.
    ScriptParse script;
    if (options.script) {
        script = loadScript(*options.script, {&types});
        for (const std::string& e : script.errors) errors << e << '\n';
        if (!script.ok()) return exit_code::BadInput;
    }

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataFolder();
    std::string error;
    std::optional<SceneCatalog> catalog = SceneCatalog::open(dataDir, error);
    if (!catalog) {
        errors << "lifesim: cannot use the scene data: " << error << '\n';
        return exit_code::BadInput;
    }
    std::string firstScene = options.scene ? *options.scene : catalog->firstScene();
    if (catalog->buildIndex(firstScene) < 0) {
        errors << "lifesim: --scene " << firstScene << ": there is no such scene in "
               << (dataDir / "build.json").string() << " (it lists " << sceneList(*catalog)
               << ")\n";
        return exit_code::BadInput;
    }

    std::optional<std::filesystem::path> saveDir = options.saveDir;
    // The bot plays on a save of its own unless told where: never on the player's progress.
    std::optional<TemporaryFolder> botSave;
    if (options.autoplay && !saveDir) {
        botSave.emplace("lifesim-autoplay");
        if (botSave->path().empty()) {
            errors << "lifesim: cannot make a temporary save folder for the autoplay\n";
            return exit_code::BadInput;
        }
        saveDir = botSave->path();
    }
    if (!saveDir) saveDir = defaultSaveFolder(error);
    if (!saveDir) {
        errors << "lifesim: " << error << '\n';
        return exit_code::BadInput;
    }
    FileKeyValueStore store(*saveDir);
    if (!store.unreadable().empty()) {
        // The progress may be whole: starting fresh over it would lose it at the first save.
        errors << "lifesim: the saved progress cannot be read, so the game does not start: "
               << store.unreadable() << '\n';
        return exit_code::BadInput;
    }

    WorldOptions worldOptions;
    worldOptions.frameStep = 1.0 / options.fps;
    worldOptions.seed = options.seed;
    SimulatedPlatform platform(options.openLinks); // outlives the world, whose ads it made
    World world(*catalog, types, store, worldOptions);
    platform.attach(world);
    if (options.trace)
        world.addListener([&out](const TraceEvent& event) {
            out << formatTraceLine(event) << '\n' << std::flush;
        });

    // The assets first: the scenes name them.
    std::vector<std::string> problems = loadAssetFile(dataDir, world.assets());
    if (problems.empty()) problems = checkBuildScenes(world);
    if (!problems.empty()) {
        errors << "lifesim: the scene data in " << dataDir.string() << " is broken:\n";
        for (const std::string& p : problems) errors << "  " << p << '\n';
        return exit_code::BadInput;
    }
    if (options.freshSave || options.autoplay) {
        store.deleteAll();
        store.flush();
    }
    if (!world.loadSceneNow(firstScene, error)) {
        errors << "lifesim: cannot load the scene " << firstScene << ": " << error << '\n';
        return exit_code::BadInput;
    }

    FrameDriver driver(world, options.fps, [&signals] { return signals.received() != 0; });
    // Frames run as fast as the machine allows, but a download takes real time: while one is on
    // its way, each frame waits up to one frame step for the network first.
    auto frameStep = std::chrono::milliseconds(std::max(1, 1000 / options.fps));
    driver.setBeforeFrame([&platform, frameStep] { platform.http.waitForNetwork(frameStep); });
    int code = exit_code::Ok;
    if (options.autoplay) {
        ScriptSession session(driver, &platform);
        AutoplayPlan plan;
        plan.folder = dataDir / "autoplay";
        plan.onlyLevel = options.autoplayLevel;
        code = runAutoplay(plan, session, types, out, errors);
    } else if (options.script) {
        ScriptSession session(driver, &platform);
        ScriptResult result = runScript(script.script, session, errors);
        if (result == ScriptResult::Failed) code = exit_code::Failed;
    } else {
        double seconds = options.seconds.value_or(kDefaultSeconds);
        driver.advance(seconds == 0 ? FrameDriver::kForever : driver.framesFor(seconds));
    }

    if (options.trace && world.quitRequested())
        out << formatTraceLine(world.time(), world.frameCount(), "quit", "") << '\n';
    if (int number = signals.received()) {
        errors << "lifesim: stopped by " << signalName(number) << " after frame "
               << world.frameCount() << '\n';
        code = exit_code::signalBase + number;
    }
    world.shutdown();
    out.flush();
    if (store.lastFlushFailed() && code == exit_code::Ok) {
        errors << "lifesim: the progress could not be saved to " << store.filePath().string()
               << '\n';
        code = exit_code::Failed;
    }
    return code;
}

} // namespace lifesim
