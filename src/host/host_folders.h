// Where the game finds its scene data and keeps its progress when the command line does not say.
#pragma once

#include "platform/result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace lifesim {

// $XDG_DATA_HOME/lifesim when that variable holds an absolute path, else
// $HOME/.local/share/lifesim. The reason when neither variable can be used. getenv is a parameter
// so that tests can give their own environment.
Result<std::filesystem::path>
defaultSaveFolder(const std::function<const char*(const char*)>& getenv = nullptr);

// Where the game keeps what it can make again (navigation meshes): $XDG_CACHE_HOME/lifesim when
// that variable holds an absolute path, else $HOME/.cache/lifesim; empty when neither can be used
// (nothing is cached then).
std::filesystem::path defaultCacheFolder();

// A "data" folder holding build.json next to the program (an installed or copied game), else the
// data folder of the source tree the program was built from.
std::filesystem::path defaultDataFolder();

// A new, private folder under the system's temporary folder (mkdtemp), removed with everything
// in it when this goes. path() is empty when none could be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace lifesim
