// A script file: parsed against the game's component types, every error one escaped line.
#include "fuzz_game.h"
#include "fuzz_target.h"

#include "host/script_parser.h"

using namespace lifesim;

LIFESIM_FUZZ_TARGET(script) {
    ScriptParse parsed = parseScript(fuzz::textOf(data, size), "fuzz.script", {&fuzz::gameTypes()});
    for (const std::string& error : parsed.errors) fuzz::checkMessage(error);
    if (parsed.ok())
        for (const ScriptCommand& command : parsed.script.commands)
            fuzz::fuzzCheck(bool(command.step), "a parsed command has a step", command.source);
    return 0;
}
