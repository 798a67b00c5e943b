/*
 * Turns the arguments of two script conditions into Condition values: one on an Animator's boolean
 * parameter, one on a component's enabled state. Arguments are read once, at parse time, in the
 * order they are written. The closures keep copies of them and look the object up again at each
 * call, so a condition can be polled while objects come and go.
 */
#include "host/script_missions.h"

#include "engine/world.h"
#include "host/object_lookup.h"
#include "host/script_tokens.h"
#include "platform/animator.h"

namespace lifesim {

namespace {

const char* truth(bool value) {
    return value ? "true" : "false";
}

} // namespace

Condition parseAnimCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("the path of an object with an Animator");
    std::string parameter = args.word("the name of a boolean parameter");
    bool want = args.boolean("the value, true or false");
    // The three values fill Condition in its field order: expected, holds, found.
    return {path + " Animator " + quoteScriptString(parameter) + " " + truth(want),
            [path, parameter, want](ScriptSession& s) {
                GameObject* object = s.world().findObject(path);
                Animator* animator = object ? object->getComponent<Animator>() : nullptr;
                // A missing object, Animator or parameter makes this false even when `want` is
                // false, so "not there" never passes for "is false".
                return animator && animator->hasParameter(parameter) &&
                       animator->getBool(parameter) == want;
            },
            [path, parameter](ScriptSession& s) {
                // Follows the same steps as the check above, but stops at the first one that fails
                // and names it: object, Animator, then parameter.
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* object = *found;
                Animator* animator = object->getComponent<Animator>();
                if (!animator) return path + " has no Animator";
                // Must come before getBool, so that a missing parameter is reported as missing and
                // not as a value.
                if (!animator->hasParameter(parameter))
                    return path + "'s Animator has no parameter " + quoteScriptString(parameter);
                return path + " Animator " + quoteScriptString(parameter) + " " +
                       truth(animator->getBool(parameter));
            }};
}

Condition parseEnabledCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("an object path");
    std::string type = args.word("a component type");
    bool want = args.boolean("whether it is enabled");
    return {path + " " + type + (want ? " enabled" : " disabled"),
            [path, type, want](ScriptSession& s) {
                GameObject* object = s.world().findObject(path);
                Component* component = object ? object->getComponent(type) : nullptr;
                // With `want` false, a disabled component satisfies this but an absent one does
                // not; a wait for "disabled" goes on if the object has no such component.
                return component && component->enabled() == want;
            },
            [path, type](ScriptSession& s) {
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* object = *found;
                Component* component = object->getComponent(type);
                if (!component) return path + " has no " + type;
                return path + " " + type + (component->enabled() ? " enabled" : " disabled");
            }};
}

} // namespace lifesim
