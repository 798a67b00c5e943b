// The script commands and conditions of the game world: walking and driving with the real
// controllers and physics (the script only gives input, as a player would), raw driving input,
// and conditions on where things are and what moves.
#pragma once

#include "host/script.h"
#include "host/script_args.h"
#include "host/script_conditions.h"
#include "host/script_parser.h"

namespace lifesim {

ScriptStep parseWalkCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseDriveCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseSteerCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseThrottleCommand(ScriptArgs& args, const ScriptParseContext& context);
ScriptStep parseBrakeCommand(ScriptArgs& args, const ScriptParseContext& context);

Condition parseNearCondition(ScriptArgs& args, const ScriptParseContext& context);
Condition parseDrivingCondition(ScriptArgs& args, const ScriptParseContext& context);
Condition parseFrozenCondition(ScriptArgs& args, const ScriptParseContext& context);

} // namespace lifesim
