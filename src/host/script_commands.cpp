/*
 * Defines script commands in two stages and lists them in one table. The parsing stage reads the
 * arguments of a line, throws on a syntax error and returns a step; the step runs later against a
 * session and answers with a StepOutcome. Steps keep copies of what was parsed, because the
 * argument reader is gone by the time they run. Object paths and labels are looked up only inside
 * the step, since earlier commands may have changed the scene.
 */
#include "host/script_commands.h"

#include "platform/text.h"

#include "engine/type_registry.h"
#include "host/object_lookup.h"
#include "host/script_ads.h"
#include "host/script_conditions.h"
#include "host/script_hands.h"
#include "host/script_input.h"
#include "host/script_labels.h"
#include "host/script_purchases.h"
#include "host/script_session.h"
#include "host/script_world.h"
#include "platform/key_value_store.h"
#include "platform/keys.h"
#include "platform/ui/button.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace lifesim {

namespace {

std::string frameCount(long long frames) {
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

StepOutcome advance(ScriptSession& s, long long frames) {
    FrameDriver::Result r = s.driver().advance(frames);
    if (r.stop == FrameDriver::Stop::Interrupted) return StepOutcome::interrupted();
    return StepOutcome::ok(); // a quit ends the advance early; later commands report it
}

ScriptStep run(ScriptArgs& args, const ScriptParseContext&) {
    double seconds = args.seconds("a duration");
    args.end();
    // Turning seconds into frames needs the session's driver, so it waits until the step runs.
    return [seconds](ScriptSession& s) { return advance(s, s.driver().framesFor(seconds)); };
}

ScriptStep frames(ScriptArgs& args, const ScriptParseContext&) {
    long long count = args.count("a number of frames");
    args.end();
    return [count](ScriptSession& s) { return advance(s, count); };
}

// Why the button cannot be pressed now; empty when it can.
std::string unpressable(const Button& button) {
    // The first test that fails gives the reason, from the object inwards: a disabled Button on an
    // inactive object is reported as inactive.
    const GameObject& object = button.gameObject();
    if (!object.activeInHierarchy()) return "it is inactive: " + inactiveReason(object);
    if (!button.enabled()) return "its Button is disabled";
    if (!button.interactable) return "its Button is not interactable";
    return {};
}

StepOutcome pressNow(Button& button, const std::string& what) {
    // No frame guards the game's code here as it guards hooks: an operation that throws
    // fails the command instead of ending the process.
    try {
        button.press();
    } catch (const std::exception& e) {
        return StepOutcome::failed("cannot press " + what +
                                   ": a bound operation failed: " + e.what());
    }
    return StepOutcome::ok();
}

ScriptStep pressPath(std::string path) {
    return [path](ScriptSession& s) {
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot press " + path + ": " + why);
        };
        // The checks go from the object to its Button to the Button's state, so the message names
        // the first thing that stands in the way.
        Result<GameObject*> found = findObjectExplained(s.world(), path);
        if (!found) return refuse(found.error());
        GameObject* object = *found;
        Button* button = object->getComponent<Button>();
        if (!button) return refuse("it has no Button");
        if (std::string why = unpressable(*button); !why.empty()) return refuse(why);
        return pressNow(*button, path);
    };
}

// The one button showing the label that can be pressed now.
ScriptStep pressLabel(std::string label) {
    return [label](ScriptSession& s) {
        std::string what = "the button labelled " + quoteScriptString(label);
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot press " + what + ": " + why);
        };
        std::vector<Button*> labelled = buttonsLabelled(s.world(), label);
        // The labels that would work now are listed, so that a misspelt one can be put right from
        // the message alone.
        if (labelled.empty()) {
            std::string shown;
            for (const std::string& l : pressableLabels(s.world()))
                shown += (shown.empty() ? "" : ", ") + quoteScriptString(l);
            return refuse("no button shows it (" +
                          (shown.empty() ? std::string("no labelled button can be pressed now")
                                         : "buttons that can be pressed now: " + shown) +
                          ")");
        }
        // Buttons that cannot be pressed do not compete: if two show the label and one of them is
        // inactive, the other is pressed. Two that can be pressed are refused, because choosing
        // one would make the script depend on the order of the search.
        std::vector<Button*> pressable;
        for (Button* b : labelled)
            if (unpressable(*b).empty()) pressable.push_back(b);
        if (pressable.size() > 1) {
            std::string paths;
            for (Button* b : pressable)
                paths += (paths.empty() ? "" : ", ") + b->gameObject().path();
            return refuse(std::to_string(pressable.size()) + " buttons show it (" + paths +
                          "); press one by its path");
        }
        // labelled is not empty at this point, so front() is valid. When several buttons show the
        // label and none can be pressed, the reason given is that of the first.
        if (pressable.empty())
            return refuse(labelled.front()->gameObject().path() + ": " +
                          unpressable(*labelled.front()));
        return pressNow(*pressable.front(), what);
    };
}

ScriptStep press(ScriptArgs& args, const ScriptParseContext&) {
    if (args.acceptKeyword("label")) {
        // acceptKeyword has already moved past the word, so it cannot be read again as a path and
        // is handed over directly.
        if (args.atEnd()) return pressPath("label"); // an object named "label"
        std::string label = args.word("the button's label, in quotes");
        args.end();
        return pressLabel(label);
    }
    std::string path = args.objectPath("the path of a button's object");
    args.end();
    return pressPath(path);
}

std::string keyNames() {
    std::string names = "0-9 (or Alpha0-Alpha9), A-Z";
    // Digits and letters are given as ranges above, and the loop adds the keys that come after Z.
    // It relies on the KeyCode values being consecutive with Count last; a key added between Z and
    // Count then appears in the message by itself.
    for (int k = int(KeyCode::Z) + 1; k < int(KeyCode::Count); ++k)
        names += ", " + std::string(keyName(KeyCode(k)));
    return names;
}

ScriptStep key(ScriptArgs& args, const ScriptParseContext&) {
    // Kept before word() moves the cursor, so that an unknown key is reported at its own column.
    // If no word is left, word() throws first and the null pointer is not used.
    const ScriptToken* at = args.peek();
    std::string name = args.word("a key name");
    std::optional<KeyCode> code = parseKey(name);
    if (!code)
        args.fail(at, "unknown key " + quoteScriptString(name) + " (keys: " + keyNames() + ")");
    args.end();
    return [code = *code](ScriptSession& s) {
        // This step runs no frame itself; a later command such as run, frames or until supplies
        // them.
        s.world().queueKey(code);
        return StepOutcome::ok();
    };
}

// Whether COMPONENT.OP can be called with or without an argument, and if not, why.
Status checkOperation(const TypeRegistry& types, const std::string& typeName,
                      const std::string& operationName, bool hasArgument,
                      const OperationInfo** found) {
    // The type, the operation and the argument are checked in that order, since each test needs
    // the one before. A wrong operation name is answered with the names the type does have.
    const TypeInfo* type = types.find(typeName);
    if (!type) return fail("there is no component type " + shownText(typeName));
    const OperationInfo* op = type->findOperation(operationName);
    if (!op) {
        std::string names;
        for (const OperationInfo& o : type->operations)
            names += (names.empty() ? "" : ", ") + o.name;
        return fail(typeName + " has no operation " + shownText(operationName) +
                    (names.empty() ? " (it has none)" : " (it has " + names + ")"));
    }
    // An argument is neither made up nor dropped. An operation that takes an integer fails here
    // without one, so the 0 that call falls back on reaches only operations that take none.
    if (op->takesInt && !hasArgument)
        return fail(typeName + "." + operationName + " takes an integer argument");
    if (!op->takesInt && hasArgument)
        return fail(typeName + "." + operationName + " takes no argument");
    // Written on success only. The check at parse time passes null, because it needs the verdict
    // and not the operation.
    if (found) *found = op;
    return {};
}

ScriptStep call(ScriptArgs& args, const ScriptParseContext& context) {
    std::string path = args.objectPath("an object path");
    const ScriptToken* at = args.peek();
    std::string target = args.word("COMPONENT.OPERATION");
    size_t dot = target.find('.');
    // The word is split at its first dot: Door.Open has it at index 4 and gives Door and Open. A
    // word without a dot, or with nothing on one side of it, such as .Open or Door., is refused.
    // Any further dot stays in the operation's name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        args.expected("COMPONENT.OPERATION", at);
    std::string typeName = target.substr(0, dot), operationName = target.substr(dot + 1);
    std::optional<std::int32_t> argument;
    if (!args.atEnd()) argument = args.integer("the integer argument");
    args.end();
    // With the types at hand, a wrong name or argument is a syntax error at the word's column.
    // Without them the same check waits until the step runs.
    if (context.types) {
        Status callable =
            checkOperation(*context.types, typeName, operationName, argument.has_value(), nullptr);
        if (!callable) args.fail(at, callable.error());
    }
    return [path, typeName, operationName, argument](ScriptSession& s) {
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot call " + typeName + "." + operationName + " on " +
                                       path + ": " + why);
        };
        const OperationInfo* op = nullptr;
        // Checked against the session's own types even if parsing did so already: this call also
        // fetches the operation, and parsing may have had no types. Once it succeeds, op is not
        // null.
        Status callable =
            checkOperation(s.world().types(), typeName, operationName, argument.has_value(), &op);
        if (!callable) return refuse(callable.error());
        Result<GameObject*> found = findObjectExplained(s.world(), path);
        if (!found) return refuse(found.error());
        GameObject* object = *found;
        Component* component = object->getComponent(typeName);
        if (!component) return refuse("it has no " + typeName);
        // As with a press, an exception thrown by the game's operation fails this command and goes
        // no further.
        try {
            runOperation(*component, *op, argument.value_or(0));
        } catch (const std::exception& e) {
            return refuse(std::string("it failed: ") + e.what());
        }
        return StepOutcome::ok();
    };
}

ScriptStep place(ScriptArgs& args, const ScriptParseContext&) {
    std::string moved = args.objectPath("the path of the object to move");
    args.keyword("at");
    std::string mark = args.objectPath("the path of the object to move it to");
    args.end();
    return [moved, mark](ScriptSession& s) {
        Result<GameObject*> object = findObjectExplained(s.world(), moved);
        if (!object) return StepOutcome::failed("cannot place " + moved + ": " + object.error());
        // Both objects are found before either is touched, so a missing mark leaves the first
        // object where it was. Position and rotation are then copied from the mark; scale is left
        // alone.
        Result<GameObject*> target = findObjectExplained(s.world(), mark);
        if (!target)
            return StepOutcome::failed("cannot place " + moved + " at " + mark + ": " +
                                       target.error());
        (*object)->transform().setPosition((*target)->transform().position());
        (*object)->transform().setRotation((*target)->transform().rotation());
        return StepOutcome::ok();
    };
}

ScriptStep set(ScriptArgs& args, const ScriptParseContext&) {
    args.keyword("pref");
    std::string key = args.word("a progress key");
    std::int32_t value = args.integer("the value");
    args.end();
    return [key, value](ScriptSession& s) {
        s.world().store().setInt(key, value);
        // Written out at once, so that a store that cannot be saved fails this command and not
        // some later one. The question below is about the latest flush, so it has to come after
        // this line.
        s.world().store().flush();
        if (s.world().store().lastFlushFailed())
            return StepOutcome::failed("cannot save " + key +
                                       ": the progress store could not be "
                                       "written (the reason is on stderr)");
        return StepOutcome::ok();
    };
}

ScriptStep load(ScriptArgs& args, const ScriptParseContext&) {
    args.keyword("scene");
    std::string name = args.word("a scene name");
    args.end();
    return [name](ScriptSession& s) {
        if (Status loaded = s.world().loadSceneNow(name); !loaded)
            return StepOutcome::failed("cannot load the scene " + name + ": " + loaded.error());
        return StepOutcome::ok();
    };
}

ScriptStep expect(ScriptArgs& args, const ScriptParseContext& context) {
    Condition condition = parseCondition(args, context, "expect");
    args.end();
    return [condition](ScriptSession& s) {
        // The expected text was fixed at parsing, while the found text is asked for only after a
        // mismatch, so it describes the session as it is at that moment.
        if (condition.holds(s)) return StepOutcome::ok();
        return StepOutcome::mismatch(condition.expected, condition.found(s));
    };
}

ScriptStep until(ScriptArgs& args, const ScriptParseContext& context) {
    Condition condition = parseCondition(args, context, "until", " within SECONDS");
    // The condition's reader has to stop before this word, since the time limit is read here and
    // not as part of the condition.
    args.keyword("within");
    double seconds = args.seconds("the time limit");
    args.end();
    return [condition, seconds](ScriptSession& s) {
        // A condition that already holds passes without running a frame, even with a limit of 0
        // seconds.
        if (condition.holds(s)) return StepOutcome::ok();
        long long limit = s.driver().framesFor(seconds);
        FrameDriver::Result r = s.driver().advance(limit, [&] { return condition.holds(s); });
        // The text fits: %g writes at most 12 characters for a limit of 0 or more, as in
        // 1.79769e+308, the frame count at most 26, and the fixed parts are 13, so 51 of the 64
        // are used at the longest. A limit of 2 seconds that came to 120 frames would read "
        // within 2 s (120 frames)".
        char within[64];
        std::snprintf(within, sizeof within, " within %g s (%s)", seconds,
                      frameCount(limit).c_str());
        // A quit and a spent limit are both mismatches, told apart by the found text, which gives
        // the frames that ran in either case. An interruption says nothing about the condition, so
        // it is passed on as its own outcome.
        switch (r.stop) {
        case FrameDriver::Stop::ConditionMet: return StepOutcome::ok();
        case FrameDriver::Stop::Interrupted: return StepOutcome::interrupted();
        case FrameDriver::Stop::Quit:
            return StepOutcome::mismatch(condition.expected + within,
                                         "the game quit after " + frameCount(r.frames) + "; " +
                                             condition.found(s));
        case FrameDriver::Stop::Finished: break;
        }
        return StepOutcome::mismatch(condition.expected + within,
                                     condition.found(s) + " after " + frameCount(r.frames));
    };
}

} // namespace

const std::vector<CommandEntry>& scriptCommands() {
    // Built on the first call and kept for the rest of the run, so the pointers findScriptCommand
    // returns stay valid. The third column says whether the command needs a running game; it is
    // false for expect and until alone, which can still judge the state after a quit.
    static const std::vector<CommandEntry> table = {
        {"run", "run SECONDS", true, run},
        {"frames", "frames COUNT", true, frames},
        {"press", "press PATH, press label \"TEXT\"", true, press},
        {"key", "key NAME", true, key},
        {"call", "call PATH COMPONENT.OPERATION [INTEGER]", true, call},
        {"place", "place PATH at PATH", true, place},
        {"walk", "walk PATH [within DISTANCE]", true, parseWalkCommand},
        {"drive", "drive PATH [within DISTANCE]", true, parseDriveCommand},
        {"tap", "tap KEY", true, parseTapCommand},
        {"input", "input key|pointer|pad|focus|window|quit ...", true, parseInputCommand},
        {"click", "click PATH, click label \"TEXT\"", true, parseClickCommand},
        {"keywalk", "keywalk PATH [within DISTANCE] [until CONDITION]", true, parseKeyWalkCommand},
        {"keydrive", "keydrive PATH [PATH...] [within DISTANCE]", true, parseKeyDriveCommand},
        {"steer", "steer VALUE (-1 to 1)", true, parseSteerCommand},
        {"throttle", "throttle VALUE (-1 to 1)", true, parseThrottleCommand},
        {"brake", "brake on|off", true, parseBrakeCommand},
        {"set", "set pref KEY VALUE", true, set},
        {"load", "load scene NAME", true, load},
        {"ads", "ads fill|reward on|off, ads close, ads init, ads autoclose SECONDS|off", true,
         parseAdsCommand},
        {"iap", "iap result ok|cancel|fail, iap owned PRODUCT, iap latency SECONDS", true,
         parsePurchasesCommand},
        {"expect",
         "expect scene|active|text|pref|timescale|log|played|opened|ad|quit|sound|camera|alpha ...",
         false, expect},
        // until checks its condition before it tries to run frames, so it may follow a quit.
        {"until",
         "until scene|active|text|pref|timescale|log|played|opened|ad|quit|sound|camera|alpha ... "
         "within SECONDS",
         false, until},
    };
    return table;
}

const CommandEntry* findScriptCommand(std::string_view name) {
    // The whole name has to match, and case counts, so Run does not find run. The caller must be
    // ready for null, the answer for an unknown name.
    for (const CommandEntry& entry : scriptCommands())
        if (entry.name == name) return &entry;
    return nullptr;
}

} // namespace lifesim
