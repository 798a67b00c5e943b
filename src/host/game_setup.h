// What both hosts do before the first frame and after the last: the component types, the script,
// the scene data and its assets, the save folder and its store, the simulated platform, the world
// on its first scene; and at the end the orderly shutdown that flushes the store.
#pragma once

#include "engine/file_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "host/command_line.h"
#include "host/host_folders.h"
#include "host/script_parser.h"
#include "host/simulated_platform.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace lifesim {

class GameSetup {
public:
    // Sets everything up and loads the first scene. nullopt when the game is ready; otherwise
    // the exit code, with the problems written to errors (nothing ran).
    [[nodiscard]] std::optional<int> open(const CommandLine& options, std::ostream& out,
                                          std::ostream& errors, const WorldOptions& worldOptions);
    // Shuts the world down in order (flushing the store) and returns the exit code: code, unless a
    // signal stopped the run or the progress could not be saved.
    [[nodiscard]] int finish(int code, int signal, const CommandLine& options, std::ostream& out,
                             std::ostream& errors);

    World& world() { return *world_; }
    SimulatedPlatform& platform() { return *platform_; }
    const ScriptParse& script() const { return script_; }
    const TypeRegistry& types() const { return types_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& firstScene() const { return firstScene_; }
    // The store as the first scene found it, for a recording's first line.
    const progress_file::Values& startingStore() const { return startingStore_; }

private:
    TypeRegistry types_;
    ScriptParse script_;
    std::filesystem::path dataDir_;
    std::string firstScene_;
    progress_file::Values startingStore_;
    std::optional<SceneCatalog> catalog_;
    std::optional<TemporaryFolder> botSave_; // the autoplay's own save, unless told where
    std::optional<FileKeyValueStore> store_;
    std::optional<SimulatedPlatform> platform_; // outlives the world, whose ads it made
    std::optional<World> world_;
};

} // namespace lifesim
