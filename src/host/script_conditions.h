// The conditions that `expect CONDITION` checks once and `until CONDITION within S` waits for.
// A new condition is one more entry in the table of script_conditions.cpp.
#pragma once

#include "host/script_args.h"
#include "host/script_session.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

struct ScriptParseContext;

struct Condition {
    std::string expected; // what must hold, for messages: `scene MainMenu`
    // Whether it holds now. A log condition that holds also moves the session's log cursor.
    std::function<bool(ScriptSession&)> holds;
    // What there is instead, for messages: `scene Splash`.
    std::function<std::string(ScriptSession&)> found;
};

struct ConditionEntry {
    std::string_view name;
    std::string_view usage; // the arguments after the name
    Condition (*parse)(ScriptArgs& args, const ScriptParseContext& context);
};

const std::vector<ConditionEntry>& scriptConditions();

// Reads "NAME ARGS..." of a condition; `command` ("expect", "until") is for the usage text.
Condition parseCondition(ScriptArgs& args, const ScriptParseContext& context,
                         std::string_view command, std::string_view usageSuffix = {});

} // namespace lifesim
