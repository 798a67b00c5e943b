// The script commands, one table entry each: its first word, its usage and how it reads its
// arguments into a step. A new command is one more entry in script_commands.cpp.
#pragma once

#include "host/script.h"
#include "host/script_args.h"
#include "host/script_parser.h"

#include <string_view>
#include <vector>

namespace lifesim {

struct CommandEntry {
    std::string_view name;
    std::string_view usage;
    bool needsRunningGame; // false for commands that only look (expect)
    ScriptStep (*parse)(ScriptArgs& args, const ScriptParseContext& context);
};

const std::vector<CommandEntry>& scriptCommands();
const CommandEntry* findScriptCommand(std::string_view name);

} // namespace lifesim
