/*
 * Turns input commands and world conditions into closures that run later against the session's
 * world. Steering, throttle and brake each write one field of the world's input and run no frame
 * themselves, so the value acts in the frames that later commands run. A condition has three
 * parts: the text of what is expected, a test, and a description of what was found instead. The
 * object conditions capture paths rather than pointers and look them up on every call, so objects
 * may come and go between two checks.
 */
#include "host/script_world.h"

#include "host/object_lookup.h"
#include "host/script_movement.h"
#include "platform/physics/rigidbody.h"

namespace lifesim {

namespace {
// Reads a number within -1 to 1, both ends included. The token is peeked first because reading the
// number moves past it, and the error has to point at it.
float axis(ScriptArgs& args, const char* what) {
    const ScriptToken* at = args.peek();
    double v = args.real(what);
    if (v < -1 || v > 1) args.fail(at, std::string(what) + " must be from -1 to 1");
    return float(v);
}
} // namespace

ScriptStep parseSteerCommand(ScriptArgs& args, const ScriptParseContext&) {
    float v = axis(args, "the steering, -1 (left) to 1 (right)");
    args.end();
    return [v](ScriptSession& s) {
        s.world().inputActions().steer = v;
        return StepOutcome::ok();
    };
}

ScriptStep parseThrottleCommand(ScriptArgs& args, const ScriptParseContext&) {
    float v = axis(args, "the throttle, -1 (reverse) to 1 (forward)");
    args.end();
    return [v](ScriptSession& s) {
        s.world().inputActions().throttle = v;
        return StepOutcome::ok();
    };
}

ScriptStep parseBrakeCommand(ScriptArgs& args, const ScriptParseContext&) {
    bool on = false;
    if (args.acceptKeyword("on"))
        on = true;
    else if (!args.acceptKeyword("off"))
        args.expected("on or off", args.peek());
    args.end();
    return [on](ScriptSession& s) {
        s.world().inputActions().brake = on;
        return StepOutcome::ok();
    };
}

Condition parseNearCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string a = args.objectPath("an object path");
    std::string b = args.objectPath("another object path");
    // The reader for durations serves for this distance too; no time is involved.
    double most = args.seconds("the distance");
    return {a + " within " + movementNumber(most) + " of " + b,
            [a, b, most](ScriptSession& s) {
                // A missing object makes the test false instead of failing, so a check can be
                // repeated until the object appears.
                GameObject* x = s.world().findObject(a);
                GameObject* y = s.world().findObject(b);
                // The straight distance, with the limit included: objects 3 apart on one axis and
                // 4 on another are 5 apart and pass a limit of 5.
                return x && y &&
                       Vec3::distance(x->transform().position(), y->transform().position()) <= most;
            },
            [a, b](ScriptSession& s) {
                // This lookup gives the reason when a path finds nothing. If both objects are
                // missing, only the first is reported.
                Result<GameObject*> x = findObjectExplained(s.world(), a);
                if (!x) return x.error();
                Result<GameObject*> y = findObjectExplained(s.world(), b);
                if (!y) return y.error();
                return a + " is " +
                       movementNumber(Vec3::distance((*x)->transform().position(),
                                                     (*y)->transform().position())) +
                       " from " + b;
            }};
}

Condition parseDrivingCondition(ScriptArgs&, const ScriptParseContext&) {
    return {"a car is being driven",
            [](ScriptSession& s) { return drivenCar(s.world()) != nullptr; },
            [](ScriptSession&) { return std::string("no active CarController has canControl"); }};
}

Condition parseFrozenCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("the path of an object with a Rigidbody");
    return {path + " frozen",
            [path](ScriptSession& s) {
                GameObject* o = s.world().findObject(path);
                Rigidbody* body = o ? o->getComponent<Rigidbody>() : nullptr;
                // Only the full FreezeAll value passes; a body held on some axes does not.
                return body && body->constraints() == RigidbodyConstraints::FreezeAll;
            },
            [path](ScriptSession& s) {
                Result<GameObject*> found = findObjectExplained(s.world(), path);
                if (!found) return found.error();
                GameObject* o = *found;
                // Tells apart the cases the test lumps together as false: no object, no Rigidbody,
                // or one that is not fully frozen.
                if (!o->getComponent<Rigidbody>()) return path + " has no Rigidbody";
                return path + " free to move";
            }};
}

} // namespace lifesim
