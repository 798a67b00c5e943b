// drive TO [within S]: the car being driven follows a path on the cars' navigation mesh to TO by
// throttle, brake and steering input, as a player would, and stops there holding its brake. It
// slows down for corners and for the goal, waits while the car is held (frozen), and when it is
// stuck (against a kerb or a wall) it backs away and plans again from where it stands.
#include "host/drive_route.h"
#include "host/object_lookup.h"
#include "host/path_follower.h"
#include "host/script_movement.h"
#include "host/script_world.h"
#include "platform/ref.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr double kRecoverSeconds = 1.5; // no nearer, at a crawl, for this long: back away
constexpr double kReverseSeconds = 1.2; // how long it backs away
constexpr double kStuckSeconds = 15;    // no nearer for this long: the drive fails
constexpr float kPartialSlack = 4;      // a path may end this much beyond the reach of the goal
constexpr float kOffPath = 4;           // further than this from the path: plan again
constexpr float kDeceleration = 4;      // what it counts on when braking, units/s²
constexpr float kSlowTurn = 4;          // top speed while the car still faces well off its way

} // namespace

ScriptStep parseDriveCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::string to = args.objectPath("the path of the object to drive to");
    double reach = reachArgument(args, 3);
    args.end();
    return [to, reach](ScriptSession& s) -> StepOutcome {
        World& w = s.world();
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot drive to " + to + ": " + why);
        };
        Result<GameObject*> found = findObjectExplained(w, to);
        if (!found) return refuse(found.error());
        Ref<GameObject> target = *found;
        Ref<CarController> car = drivenCar(w);
        if (!car) return refuse("no car is being driven (no active CarController has canControl)");
        const std::string who = car->gameObject().path();

        PathFollower path;
        auto plan = [&]() -> std::string {
            Result<std::vector<Vec3>> route =
                planDriveRoute(w, who, car->transform().position(), target->transform().position(),
                               reach, kPartialSlack);
            if (!route) return route.error();
            path = PathFollower(std::move(*route));
            return {};
        };
        if (std::string why = plan(); !why.empty()) return refuse(why);

        const int fps = s.driver().fps();
        // Time enough for the path three times over at half the car's top speed, and 20 s.
        MoveWatch watch(w, who, fps,
                        static_cast<long long>(
                            (20 + 3 * path.length() / std::max(car->speed * 0.5f, 1.0f)) * fps),
                        kStuckSeconds);
        long long sinceMoved = 0, reversing = 0;
        float reverseSteer = 0;
        InputActions& input = w.inputActions();
        input.brake = false;
        StepOutcome outcome = StepOutcome::ok();
        for (;;) {
            if (!target) {
                outcome = refuse("it was destroyed on the way");
                break;
            }
            if (!car || !car->isActiveAndEnabled() || !car->canControl) {
                outcome = refuse("the car " + who + " is no longer driven");
                break;
            }
            Transform& t = car->transform();
            Vec3 at = t.position();
            Vec3 goal = target->transform().position();
            float speed = car->currentSpeed();
            double left = flatDistance(at, goal);
            watch.place(at, left);
            if (Status late = watch.overTime(); !late) {
                outcome = refuse(late.error());
                break;
            }
            bool holding = carHeld(*car);
            if (Status moving = watch.progress(left, holding); !moving) {
                outcome = refuse(moving.error());
                break;
            }

            if (left <= reach) {
                // There: stop and hold.
                if (std::fabs(speed) < 0.5f || holding) break;
                input.throttle = 0;
                input.steer = 0;
                input.brake = true;
            } else if (holding) {
                input.throttle = 0;
                input.brake = false;
                sinceMoved = 0;
            } else if (reversing > 0) {
                // Backing away from what it ran into, turning its nose towards the way.
                --reversing;
                input.throttle = -1;
                input.steer = reverseSteer;
                input.brake = false;
                if (reversing == 0) {
                    sinceMoved = 0;
                    if (std::string why = plan(); !why.empty()) {
                        outcome = refuse(why);
                        break;
                    }
                }
            } else {
                path.update(at);
                if (path.offPath() > kOffPath) {
                    if (std::string why = plan(); !why.empty()) {
                        outcome = refuse(why);
                        break;
                    }
                    path.update(at);
                }
                float lookAhead = std::clamp(2.5f + 0.5f * std::fabs(speed), 3.0f, 12.0f);
                Vec3 aim = path.aim(lookAhead) - at;
                Vec3 forward = flatUnit(t.forward());
                Vec3 right{forward.z, 0, -forward.x};
                float angle = std::atan2(Vec3::dot(aim, right), Vec3::dot(aim, forward)) * kDegrees;
                input.steer = std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f);
                float room =
                    path.remaining() + flatDistance(at, path.place()) - float(reach) * 0.5f;
                float wanted =
                    routeSpeed(path, at, std::max(car->speed, 0.5f), room, kDeceleration);
                if (std::fabs(angle) > 50) wanted = std::min(wanted, kSlowTurn);
                input.throttle = speed < wanted ? 1.0f : 0.0f;
                input.brake = speed > wanted + 1.5f;
                // Pushing but not moving, nor coming nearer: back away and try again.
                bool crawling = std::fabs(speed) < 1;
                sinceMoved = crawling && watch.sinceNearer() > 0 ? sinceMoved + 1 : 0;
                if (sinceMoved > kRecoverSeconds * fps) {
                    reversing = static_cast<long long>(kReverseSeconds * fps);
                    reverseSteer = angle > 0 ? -1.0f : 1.0f;
                    sinceMoved = 0;
                }
            }
            outcome = movementFrame(s);
            if (outcome.kind != StepOutcome::Kind::Ok) break;
        }
        input.throttle = 0;
        input.steer = 0;
        input.brake = true;
        return outcome;
    };
}

} // namespace lifesim
