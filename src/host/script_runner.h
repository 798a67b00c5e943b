// Runs a parsed script against a game, command by command, and stops at the first failure. A
// failure is printed as
//
//   tests/scripts/menu.script:7: expectation failed at frame 57 (0.950 s): expect scene MainMenu
//     expected: scene MainMenu
//     found:    scene Splash
//
//   tests/scripts/menu.script:4: command failed at frame 0 (0.000 s): press Canvas/Menu/Play
//     cannot press Canvas/Menu/Play: its Button is not interactable
#pragma once

#include "host/script.h"
#include "host/script_session.h"

#include <ostream>

namespace lifesim {

enum class ScriptResult { Passed, Failed, Interrupted };

[[nodiscard]] ScriptResult runScript(const Script& script, ScriptSession& session,
                                     std::ostream& errors);

} // namespace lifesim
