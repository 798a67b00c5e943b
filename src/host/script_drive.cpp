// drive TO [within S]: the car being driven follows a path on the cars' navigation mesh to TO by
// throttle, brake and steering input, as a player would, and stops there holding its brake. It
// slows down for corners and for the goal, waits while the car is held (frozen), and when it is
// stuck (against a kerb or a wall) it backs away and plans again from where it stands.
#include "engine/nav/nav_world.h"
#include "host/object_lookup.h"
#include "host/path_follower.h"
#include "host/script_movement.h"
#include "host/script_world.h"
#include "platform/physics/rigidbody.h"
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

// Whether the Rigidbody of the car is held still on every axis (a stop volume holds it a while).
bool held(const CarController& car) {
    const Rigidbody* body = car.gameObject().getComponent<Rigidbody>();
    return body && body->constraints() == RigidbodyConstraints::FreezeAll;
}

// The fastest it may go on the way: able to slow to each corner's speed and to stop at the goal.
float wantedSpeed(const PathFollower& path, Vec3 at, float top, float room) {
    float wanted = std::min(top, std::sqrt(2 * kDeceleration * std::max(room, 0.0f)) + 1);
    float before = flatDistance(at, path.place());
    const auto& corners = path.corners();
    for (std::size_t c = path.nextCorner(); c + 1 < corners.size() && before < 60; ++c) {
        before += flatDistance(c == path.nextCorner() ? path.place() : corners[c - 1], corners[c]);
        float turn = path.turnAt(c);
        float atCorner = turn < 15 ? top : std::max(4.0f, top * (1 - turn / 110));
        wanted = std::min(wanted, std::sqrt(atCorner * atCorner + 2 * kDeceleration * before));
    }
    return wanted;
}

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

        // The cars' mesh keeps clear of walls; where it does not reach near enough to the goal
        // (a narrow yard), the walkers' mesh may. With no mesh at all it drives straight there.
        const NavMesh* carMesh = w.navigation().mesh(NavAgentKind::Car);
        const NavMesh* walkMesh = w.navigation().mesh(NavAgentKind::Walker);
        PathFollower path;
        auto plan = [&]() -> std::string {
            Vec3 at = car->transform().position();
            Vec3 goal = target->transform().position();
            std::vector<Vec3> corners;
            if (!carMesh && !walkMesh) {
                path = PathFollower({at, goal});
                return {};
            }
            float gap = 1e30f;
            for (const NavMesh* mesh : {carMesh, walkMesh}) {
                std::vector<Vec3> found;
                if (!mesh || !mesh->findPath(at, goal, found)) continue;
                float g = flatDistance(found.back(), goal);
                if (g < gap) {
                    gap = g;
                    corners = std::move(found);
                }
                if (gap <= reach) break;
            }
            if (corners.empty()) return noPathReason(who, at, goal);
            if (gap > reach + kPartialSlack) return noPathReason(who, at, goal, gap);
            corners.push_back(goal);
            path = PathFollower(std::move(corners));
            return {};
        };
        if (std::string why = plan(); !why.empty()) return refuse(why);

        const int fps = s.driver().fps();
        // Time enough for the path three times over at half the car's top speed, and 20 s.
        const long long limit = static_cast<long long>(
            (20 + 3 * path.length() / std::max(car->speed * 0.5f, 1.0f)) * fps);
        long long frames = 0, sinceNearer = 0, sinceMoved = 0, reversing = 0;
        double best = 1e30;
        float reverseSteer = 0;
        InputActions& input = w.inputActions();
        input.brake = false;
        StepOutcome outcome = StepOutcome::ok();
        for (;; ++frames) {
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
            auto where = [&] {
                return movementNumber(left) + " units from it, " + who + " at " +
                       movementPlace(at) + (w.timeScale() <= 0 ? " (the game is paused)" : "");
            };
            if (frames > limit) {
                outcome = refuse("not there after " + movementNumber(double(frames) / fps) +
                                 " s: " + where());
                break;
            }
            bool holding = held(*car);
            if (left < best - 0.2) {
                best = left;
                sinceNearer = 0;
            } else if (!holding && ++sinceNearer > kStuckSeconds * fps) {
                outcome = refuse("stuck " + where());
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
                float wanted = wantedSpeed(path, at, std::max(car->speed, 0.5f), room);
                if (std::fabs(angle) > 50) wanted = std::min(wanted, kSlowTurn);
                input.throttle = speed < wanted ? 1.0f : 0.0f;
                input.brake = speed > wanted + 1.5f;
                // Pushing but not moving, nor coming nearer: back away and try again.
                bool crawling = std::fabs(speed) < 1;
                sinceMoved = crawling && sinceNearer > 0 ? sinceMoved + 1 : 0;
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
