/*
 * Runs a script's commands in order on one session and turns the first outcome that is not Ok into
 * a printed message and a result. An empty script passes. where() gives the three kinds of message
 * the same opening: place, moment and the command's source.
 */
#include "host/script_runner.h"

#include "platform/text.h"

#include <cstdio>

namespace lifesim {

namespace {
// Frame and time are read after the step has returned, so they tell when the command gave up, not
// when it began.
std::string where(const Script& script, const ScriptCommand& command, const World& world,
                  const char* what) {
    char at[96];
    std::snprintf(at, sizeof at, " at frame %lld (%.3f s): ", world.frameCount(), world.time());
    return escapeControlCharacters(script.file) + ":" + std::to_string(command.line) + ": " + what +
           at + shownText(command.source, 4 * kShownTextBytes);
}
} // namespace

ScriptResult runScript(const Script& script, ScriptSession& session, std::ostream& errors) {
    World& world = session.world();
    for (const ScriptCommand& command : script.commands) {
        StepOutcome outcome;
        // Asked anew before each command, since an earlier step may have made the game quit;
        // commands without the flag still run after that.
        if (command.needsRunningGame && world.quitRequested())
            outcome = StepOutcome::failed("the game has quit; nothing more can run");
        else
            outcome = command.step(session);

        switch (outcome.kind) {
        case StepOutcome::Kind::Ok: continue;
        case StepOutcome::Kind::Mismatch:
            errors << where(script, command, world, "expectation failed")
                   << "\n  expected: " << escapeControlCharacters(outcome.expected)
                   << "\n  found:    " << outcome.found << '\n';
            return ScriptResult::Failed;
        case StepOutcome::Kind::Failed:
            errors << where(script, command, world, "command failed") << "\n  "
                   << escapeControlCharacters(outcome.message) << '\n';
            return ScriptResult::Failed;
        case StepOutcome::Kind::Interrupted:
            errors << where(script, command, world, "interrupted") << '\n';
            return ScriptResult::Interrupted;
        }
    }
    return ScriptResult::Passed;
}

} // namespace lifesim
