// Turns script text into commands. The whole script is parsed before anything runs, so a typo on
// the last line fails before the game has started.
#pragma once

#include "host/script.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class TypeRegistry;

struct ScriptParseContext {
    // With the registry, `call` checks its component type, operation and argument while parsing;
    // without it, when it runs.
    const TypeRegistry* types = nullptr;
};

struct ScriptParse {
    Script script;
    std::vector<std::string> errors; // "FILE:LINE:COLUMN: message", in line order
    bool ok() const { return errors.empty(); }
};

[[nodiscard]] ScriptParse parseScript(std::string_view text, std::string file,
                                      const ScriptParseContext& context = {});

// Reads and parses a script file. A file that cannot be read gives one error: "FILE: reason".
[[nodiscard]] ScriptParse loadScript(const std::filesystem::path& file,
                                     const ScriptParseContext& context = {});

} // namespace lifesim
