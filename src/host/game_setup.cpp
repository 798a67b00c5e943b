/*
 * Builds what a run needs from the command line, and turns its end into the exit code. open() goes
 * from the script to the scene data, the save folder, the store, the world and at last the first
 * scene, and stops at the first step that fails with a message and BadInput. finish() then reports
 * how the run ended, shuts the world down and checks that the progress was saved.
 */
#include "host/game_setup.h"

#include "engine/asset_file.h"
#include "host/exit_codes.h"
#include "host/game_types.h"
#include "host/host_folders.h"
#include "host/scene_check.h"
#include "host/trace_line.h"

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

// Returns nothing when the game is ready to step, otherwise the code to exit with. The types are
// registered first because loading the script takes them.
std::optional<int> GameSetup::open(const CommandLine& options, std::ostream& out,
                                   std::ostream& errors, const WorldOptions& worldOptions) {
    registerEngineComponents(types_);
    registerGameComponents(types_);

    // The script first: a typo in it fails before anything else is touched.
    if (options.script) {
        script_ = loadScript(*options.script, {&types_});
        for (const std::string& e : script_.errors) errors << e << '\n';
        if (!script_.ok()) return exit_code::BadInput;
    }

    dataDir_ = options.dataDir ? *options.dataDir : defaultDataFolder();
    Result<SceneCatalog> opened = SceneCatalog::open(dataDir_);
    if (!opened) {
        errors << "lifesim: cannot use the scene data: " << opened.error() << '\n';
        return exit_code::BadInput;
    }
    catalog_ = std::move(*opened);
    std::string firstScene = options.scene ? *options.scene : catalog_->firstScene();
    if (catalog_->buildIndex(firstScene) < 0) {
        errors << "lifesim: --scene " << firstScene << ": there is no such scene in "
               << (dataDir_ / "build.json").string() << " (it lists " << sceneList(*catalog_)
               << ")\n";
        return exit_code::BadInput;
    }

    std::optional<std::filesystem::path> saveDir = options.saveDir;
    // The bot, and a recording played back, play on a save of their own unless told where:
    // never on the player's progress.
    if ((options.autoplay || options.replay) && !saveDir) {
        // Held in a member, so the temporary folder's owner lives on after open() returns.
        botSave_.emplace("lifesim-autoplay");
        if (botSave_->path().empty()) {
            errors << "lifesim: cannot make a temporary save folder for the autoplay\n";
            return exit_code::BadInput;
        }
        saveDir = botSave_->path();
    }
    if (!saveDir) {
        Result<std::filesystem::path> folder = defaultSaveFolder();
        if (!folder) {
            errors << "lifesim: " << folder.error() << '\n';
            return exit_code::BadInput;
        }
        saveDir = std::move(*folder);
    }
    store_.emplace(*saveDir);
    if (!store_->readable()) {
        // The progress may be whole: starting fresh over it would lose it at the first save.
        errors << "lifesim: the saved progress cannot be read, so the game does not start: "
               << store_->readable().error() << '\n';
        return exit_code::BadInput;
    }

    platform_.emplace(options.openLinks);
    WorldOptions withData = worldOptions;
    // The meshes baked into the data, unless this run is the one that bakes them.
    if (!options.bakeNavmesh) withData.bakedNavDir = dataDir_ / "navmesh";
    // The world is built on the catalog, the types and the store, so all three have to be in place
    // by now.
    world_.emplace(*catalog_, types_, *store_, withData);
    platform_->attach(*world_);
    // The listener keeps a reference to `out`, which must therefore outlive the world's last
    // event. Flushing each line keeps the trace complete up to a crash.
    if (options.trace)
        world_->addListener([&out](const TraceEvent& event) {
            out << formatTraceLine(event) << '\n' << std::flush;
        });

    // The assets first: the scenes name them.
    std::vector<std::string> problems = loadAssetFile(dataDir_, world_->assets());
    // Scenes are checked only against assets that loaded without a problem, so one broken asset
    // file doesn't bring a string of follow-on errors.
    if (problems.empty()) problems = checkBuildScenes(*world_);
    if (!problems.empty()) {
        errors << "lifesim: the scene data in " << dataDir_.string() << " is broken:\n";
        for (const std::string& p : problems) errors << "  " << p << '\n';
        return exit_code::BadInput;
    }
    // Comes after the data checks, so broken data ends the run with the store not yet cleared.
    // Autoplay clears it even when --save-dir names the folder.
    if (options.freshSave || options.autoplay) {
        store_->deleteAll();
        store_->flush();
    }
    // Set after the clearing, so --pref values survive --fresh-save.
    if (!options.prefs.empty()) {
        for (const auto& [key, value] : options.prefs) store_->setInt(key, value);
        store_->flush();
    }
    firstScene_ = firstScene;
    // Read once the clearing and the --pref values are in, and before the first scene can change
    // the store: this is what the run starts from.
    startingStore_ = store_->values();
    if (Status loaded = world_->loadSceneNow(firstScene); !loaded) {
        errors << "lifesim: cannot load the scene " << firstScene << ": " << loaded.error() << '\n';
        return exit_code::BadInput;
    }
    return std::nullopt;
}

// Needs the world, so it may be called only after open() has succeeded. `signal` is 0 when none
// stopped the run.
int GameSetup::finish(int code, int signal, const CommandLine& options, std::ostream& out,
                      std::ostream& errors) {
    World& world = *world_;
    if (options.trace && world.quitRequested())
        out << formatTraceLine(world.time(), world.frameCount(), "quit", "") << '\n';
    if (signal) {
        errors << "lifesim: stopped by " << signalName(signal) << " after frame "
               << world.frameCount() << '\n';
        // Replaces whatever code the run had: SIGINT is 2, so the process returns 130.
        code = exit_code::signalBase + signal;
    }
    world.shutdown();
    out.flush();
    // Asked after the shutdown, so a flush made during it counts too. Only a run that was
    // otherwise fine turns into Failed; an earlier failure or a signal keeps its own code, and the
    // message is left out.
    if (store_->lastFlushFailed() && code == exit_code::Ok) {
        errors << "lifesim: the progress could not be saved to " << store_->filePath().string()
               << '\n';
        code = exit_code::Failed;
    }
    return code;
}

} // namespace lifesim
