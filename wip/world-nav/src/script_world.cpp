/*
 * Turns script words into steps and conditions that play the game through its inputs. Each parser
 * reads its arguments at once and returns closures that run later against a ScriptSession, so
 * names of objects are looked up when the step or condition runs. Walking and driving are closed
 * loops within one step: read the position, write InputActions, advance one frame through
 * frameOrStop, and look again until arrival or failure. Steering, throttle and brake steps write
 * one input and return without advancing a frame. Conditions change nothing: they pair a test with
 * a text that tells the present state.
 */
#include "host/script_world.h"

#include "engine/nav/nav_world.h"
#include "engine/view_camera.h"
#include "host/object_lookup.h"
#include "host/script_session.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr double kStuckSeconds = 5; // no progress for this long fails a walk or a drive

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Height is ignored, so a target straight above or below counts as reached.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The result has length 1, or 0 when the vector has almost no horizontal part. Callers can tell
// the two apart by length.
Vec3 flat(Vec3 v) {
    v.y = 0;
    float l = v.length();
    return l > 1e-5f ? v * (1 / l) : Vec3{};
}

// A car counts only when it has canControl and is active and enabled. The result is null when none
// qualifies, since dynamic_cast passes null through.
CarController* drivenCar(const World& world) {
    return dynamic_cast<CarController*>(world.findComponent([](const Component& c) {
        auto* car = dynamic_cast<const CarController*>(&c);
        return car && car->canControl && car->isActiveAndEnabled();
    }));
}

double within(ScriptArgs& args, double fallback) {
    if (!args.acceptKeyword("within")) return fallback;
    return args.seconds("a distance");
}

// Input written before this call is what the frame runs with. An interruption stays distinct from
// a failure, and any other stop counts as a normal frame.
StepOutcome frameOrStop(ScriptSession& s) {
    FrameDriver::Result r = s.driver().advance(1);
    if (r.stop == FrameDriver::Stop::Interrupted) return StepOutcome::interrupted();
    if (r.stop == FrameDriver::Stop::Quit) return StepOutcome::failed("the game quit");
    return StepOutcome::ok();
}

// Follows path corners: the corner to head for from `at`, dropping the ones it has reached.
Vec3 nextCorner(std::vector<Vec3>& corners, Vec3 at, float reach) {
    while (corners.size() > 1 && flatDistance(at, corners.front()) < reach)
        corners.erase(corners.begin());
    return corners.front();
}

// Tracks progress towards a goal: stuck when it has not come 0.2 units closer for a while.
struct Progress {
    // So large that the first distance measured becomes the best and starts the clock from that
    // frame.
    double best = 1e30;
    long long bestFrame = 0;
    bool stuck(double distance, long long frame, int fps) {
        // Measured against the best so far, not the last frame, so slow progress adds up: from a
        // best of 10, 9.9 changes nothing but 9.7 becomes the new best. Swaying to and fro does
        // not restart the clock.
        if (distance < best - 0.2) {
            best = distance;
            bestFrame = frame;
        }
        return frame - bestFrame > long long(kStuckSeconds * fps);
    }
};

} // namespace

// walk TO [within S]: the active walking character walks a path on the navigation mesh to TO.
ScriptStep parseWalkCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::string to = args.objectPath("the path of the object to walk to");
    double reach = within(args, 1);
    args.end();
    return [to, reach](ScriptSession& s) -> StepOutcome {
        World& w = s.world();
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot walk to " + to + ": " + why);
        };
        std::string error;
        GameObject* target = findObjectExplained(w, to, error);
        if (!target) return refuse(error);
        auto* character = w.findObjectOfType<CharacterController>();
        if (!character) return refuse("no walking character is active");
        const NavMesh* mesh = w.navigation().mesh();
        if (!mesh) return refuse("the scene has no navigation mesh");
        // Read once: a target that moves during the walk is not followed.
        Vec3 goal = target->transform().position();
        std::vector<Vec3> corners;
        if (!mesh->findPath(character->transform().position(), goal, corners))
            return refuse("no path on the navigation mesh from " +
                          character->gameObject().path() + " to it");
        // The path's end may lie beside the object, so the goal itself is the last corner.
        corners.push_back(goal);
        Progress progress;
        InputActions& input = w.inputActions();
        StepOutcome outcome = StepOutcome::ok();
        for (;;) {
            if (!character->isActiveAndEnabled()) {
                outcome = refuse("the walking character was switched off on the way");
                break;
            }
            Vec3 at = character->transform().position();
            double left = flatDistance(at, goal);
            // Arrival is tested before being stuck, so a character already within reach succeeds
            // without a frame passing.
            if (left <= reach) break;
            if (progress.stuck(left, w.frameCount(), s.driver().fps())) {
                outcome = refuse("stuck " + number(left) + " units away, at (" + number(at.x) +
                                 ", " + number(at.y) + ", " + number(at.z) + ")");
                break;
            }
            // The way to the next corner, as the stick would give it from the view.
            Vec3 way = flat(nextCorner(corners, at, 0.3f) - at);
            Camera* view = viewCamera(w);
            // Taken anew each frame, as the view may turn. With no camera, or one looking straight
            // up or down, world +z serves as forward.
            Vec3 forward = view ? flat(view->transform().forward()) : Vec3{0, 0, 1};
            if (forward.length() < 0.5f) forward = {0, 0, 1};
            Vec3 right{forward.z, 0, -forward.x};
            // Splits the way into the view's right and forward parts. With the view facing +x,
            // right is (0, 0, -1), so a way towards +z gives moveX -1 and moveY 0: stick to the
            // left.
            input.moveX = Vec3::dot(way, right);
            input.moveY = Vec3::dot(way, forward);
            outcome = frameOrStop(s);
            if (outcome.kind != StepOutcome::Kind::Ok) break;
        }
        // Reached from each break, failures included, so the last frame's stick position does not
        // linger into later steps.
        input.moveX = input.moveY = 0;
        return outcome;
    };
}

// drive TO [within S]: the car being driven follows a path on the navigation mesh to TO and
// stops there, holding its brake.
ScriptStep parseDriveCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::string to = args.objectPath("the path of the object to drive to");
    double reach = within(args, 3);
    args.end();
    return [to, reach](ScriptSession& s) -> StepOutcome {
        World& w = s.world();
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot drive to " + to + ": " + why);
        };
        std::string error;
        GameObject* target = findObjectExplained(w, to, error);
        if (!target) return refuse(error);
        CarController* car = drivenCar(w);
        if (!car) return refuse("no car is being driven (no active CarController has canControl)");
        Vec3 goal = target->transform().position();
        std::vector<Vec3> corners;
        const NavMesh* mesh = w.navigation().mesh();
        // Unlike walking, driving goes on without a mesh or a path, so the result is not checked.
        if (mesh) mesh->findPath(car->transform().position(), goal, corners);
        corners.push_back(goal); // no mesh or no path: straight there
        Progress progress;
        InputActions& input = w.inputActions();
        input.brake = false;
        StepOutcome outcome = StepOutcome::ok();
        for (;;) {
            if (!car->isActiveAndEnabled() || !car->canControl) {
                outcome = refuse("the car " + car->gameObject().path() + " is no longer driven");
                break;
            }
            Transform& t = car->transform();
            Vec3 at = t.position();
            float speed = car->currentSpeed();
            double left = flatDistance(at, goal);
            if (left <= reach) {
                // Being within reach is not enough: the car must also be slower than 0.5. If it
                // rolls out of reach while braking, the next turn of the loop drives it back.
                if (std::fabs(speed) < 0.5f) break;
                input.throttle = 0;
                input.brake = true;
            } else {
                if (progress.stuck(left, w.frameCount(), s.driver().fps())) {
                    outcome = refuse("stuck " + number(left) + " units away, at (" +
                                     number(at.x) + ", " + number(at.y) + ", " + number(at.z) +
                                     ")");
                    break;
                }
                // Aim at a point ahead on the path; slow down to stop at the goal.
                float lookAhead = std::max(3.0f, std::fabs(speed) * 0.6f);
                // The look-ahead distance serves as the reach: at speed 10, corners nearer than 6
                // units are dropped, and at speed 4 the minimum of 3 applies. Height in aim does
                // no harm, as right and forward are horizontal.
                Vec3 aim = nextCorner(corners, at, lookAhead) - at;
                Vec3 forward = flat(t.forward());
                Vec3 right{forward.z, 0, -forward.x};
                float angle = std::atan2(Vec3::dot(aim, right), Vec3::dot(aim, forward)) * kDegrees;
                // Positive angles lie to the right. With a maxSteerAngle of 30, 15 degrees off
                // gives 0.5 and 45 gives full lock; the lower bound of 1 keeps the division from
                // zero.
                input.steer = std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f);
                float room = float(left - reach);
                // Follows v² = 2ad with a = 3: 24 units of room allow 12, and 6 units allow 6. The
                // floor of 2 keeps the car moving over the last stretch, and car->speed is the
                // ceiling.
                float wanted = std::min(car->speed, std::max(2.0f, std::sqrt(2 * 3.0f * room)));
                if (std::fabs(angle) > 45) wanted = std::min(wanted, 4.0f);
                // Between the two limits the car coasts, which avoids switching between throttle
                // and brake: for a wanted speed of 6, throttle below 6 and brake above 7.5.
                input.throttle = speed < wanted ? 1.0f : 0.0f;
                input.brake = speed > wanted + 1.5f;
            }
            outcome = frameOrStop(s);
            if (outcome.kind != StepOutcome::Kind::Ok) break;
        }
        // Failures end here too, so the car is left braking; a later throttle step does not
        // release the brake by itself.
        input.throttle = 0;
        input.steer = 0;
        input.brake = true;
        return outcome;
    };
}

namespace {
float axis(ScriptArgs& args, const char* what) {
    // Taken before the number is read, so that a range error points at the number and not at what
    // follows it.
    const ScriptToken* at = args.peek();
    double v = args.real(what);
    if (v < -1 || v > 1) args.fail(at, std::string(what) + " must be from -1 to 1");
    return float(v);
}
} // namespace

// The value stays in the input state after the step, until another step writes it; a drive command
// overwrites it and ends with 0.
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

// One of the two words is required; a bare brake command is reported as an error.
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

// The limit is rounded to two decimals only in the text; the test uses it as given.
Condition parseNearCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string a = args.objectPath("an object path");
    std::string b = args.objectPath("another object path");
    double most = args.seconds("the distance");
    return {a + " within " + number(most) + " of " + b,
            [a, b, most](ScriptSession& s) {
                // A missing object makes the condition false, not an error. The distance here
                // includes height, unlike the reach of walk and drive, and a distance equal to the
                // limit passes.
                GameObject* x = s.world().findObject(a);
                GameObject* y = s.world().findObject(b);
                return x && y &&
                       Vec3::distance(x->transform().position(), y->transform().position()) <= most;
            },
            [a, b](ScriptSession& s) {
                std::string error;
                GameObject* x = findObjectExplained(s.world(), a, error);
                // Looked up only when the first was found, so that error keeps the reason for the
                // first missing object.
                GameObject* y = x ? findObjectExplained(s.world(), b, error) : nullptr;
                if (!x || !y) return error;
                return a + " is " +
                       number(Vec3::distance(x->transform().position(),
                                             y->transform().position())) +
                       " from " + b;
            }};
}

// Uses the same search as the drive command, so when this holds, that command finds a car too.
Condition parseDrivingCondition(ScriptArgs&, const ScriptParseContext&) {
    return {"a car is being driven",
            [](ScriptSession& s) { return drivenCar(s.world()) != nullptr; },
            [](ScriptSession&) {
                return std::string("no active CarController has canControl");
            }};
}

Condition parseFrozenCondition(ScriptArgs& args, const ScriptParseContext&) {
    std::string path = args.objectPath("the path of an object with a Rigidbody");
    return {path + " frozen",
            [path](ScriptSession& s) {
                GameObject* o = s.world().findObject(path);
                Rigidbody* body = o ? o->getComponent<Rigidbody>() : nullptr;
                // Only FreezeAll counts; a body with any other constraints value is not frozen.
                return body && body->constraints() == RigidbodyConstraints::FreezeAll;
            },
            [path](ScriptSession& s) {
                std::string error;
                GameObject* o = findObjectExplained(s.world(), path, error);
                if (!o) return error;
                if (!o->getComponent<Rigidbody>()) return path + " has no Rigidbody";
                return path + " free to move";
            }};
}

} // namespace lifesim
