// A parsed script: its commands in order, each ready to run against a session. See
// docs/scripting.md for the language; script_commands.cpp holds the table of commands and
// script_conditions.cpp the conditions that expect and until test.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lifesim {

class ScriptSession;

// How one command went.
struct [[nodiscard]] StepOutcome {
    enum class Kind {
        Ok,
        Mismatch,    // an expectation did not hold: expected and found say how
        Failed,      // a command could not do its work: message says why
        Interrupted, // the host was told to stop while the command ran
    };
    Kind kind = Kind::Ok;
    std::string message;
    std::string expected;
    std::string found;

    static StepOutcome ok() { return {}; }
    static StepOutcome failed(std::string message) {
        return {Kind::Failed, std::move(message), {}, {}};
    }
    static StepOutcome mismatch(std::string expected, std::string found) {
        return {Kind::Mismatch, {}, std::move(expected), std::move(found)};
    }
    static StepOutcome interrupted() { return {Kind::Interrupted, {}, {}, {}}; }
};

using ScriptStep = std::function<StepOutcome(ScriptSession&)>;

struct ScriptCommand {
    int line = 0;
    std::string source; // the command as written, without its comment
    // Commands that act on the game cannot run once it has quit; expectations still can.
    bool needsRunningGame = true;
    ScriptStep step;
};

struct Script {
    std::string file; // as given, for messages
    std::vector<ScriptCommand> commands;
};

} // namespace lifesim
