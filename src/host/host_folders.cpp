/*
 * Picks folders for progress, cache and scene data from the environment and the program's own
 * location, and makes temporary folders that live as long as their object. The lookups create
 * nothing on disk; they only return paths or a failure.
 */
#include "host/host_folders.h"

#include <cstdlib>
#include <system_error>

namespace lifesim {

Result<std::filesystem::path>
defaultSaveFolder(const std::function<const char*(const char*)>& getenv) {
    auto read = [&](const char* name) -> std::string {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        // An unset variable becomes an empty string, and an empty path is not absolute, so unset
        // and empty both fall through to the next choice.
        return value ? value : "";
    };
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    std::filesystem::path xdg = read("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "lifesim";
    std::filesystem::path home = read("HOME");
    if (home.is_absolute()) return home / ".local" / "share" / "lifesim";
    return fail("no save folder: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
                "name one with --save-dir DIR");
}

std::filesystem::path defaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "lifesim";
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "lifesim";
    return {};
}

std::filesystem::path defaultDataFolder() {
    std::error_code ec;
    // On Linux this link names the running program, so the result does not depend on the current
    // directory.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = program.parent_path() / "data";
        if (std::filesystem::is_regular_file(beside / "build.json", ec)) return beside;
    }
    return LIFESIM_DEFAULT_DATA_DIR;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place. path_ is set only on success, so the destructor removes
    // only a folder made here.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With ec a failed removal is not thrown, which a destructor must not do.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

} // namespace lifesim
