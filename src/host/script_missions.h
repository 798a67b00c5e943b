// Script conditions for the mission objects: an animation controller's boolean parameter (a
// barrier pole's "PolUp") and whether a component is enabled (a door's controller).
#pragma once

#include "host/script_conditions.h"

namespace lifesim {

// anim PATH PARAMETER true|false
Condition parseAnimCondition(ScriptArgs& args, const ScriptParseContext& context);
// enabled PATH COMPONENT true|false
Condition parseEnabledCondition(ScriptArgs& args, const ScriptParseContext& context);

} // namespace lifesim
