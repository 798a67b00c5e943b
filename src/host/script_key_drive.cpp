// keydrive TO... [within S]: the keyboard bot drives the car being driven past each object named
// and stops at the last one, with W A S D and Space held as a person holds them. It plans its
// route on the navigation meshes; in each frame it looks only at the car's place, heading and
// speed against the route ahead: a turn key until the heading is close, W up to the speed the
// route allows, Space before a corner or the goal. Pushing without moving it backs out (S, the
// wheel turned the other way) until it has room, then plans again from where it stands.
#include "host/drive_route.h"
#include "host/key_steering.h"
#include "host/object_lookup.h"
#include "host/path_follower.h"
#include "host/script_hands.h"
#include "host/script_movement.h"
#include "platform/ref.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr double kPushSeconds = 1.2;    // W held at a crawl, no nearer, this long: back out
constexpr float kBackOutRoom = 3;       // it backs out until this far from where it began
constexpr double kBackOutSeconds = 2.5; // or for this long at most
constexpr double kStuckSeconds = 20;    // no nearer for this long: the drive fails
constexpr float kPartialSlack = 4;      // a route may end this much beyond the reach of the goal
constexpr float kOffPath = 4;           // further than this from the route: plan again
constexpr float kDeceleration = 4;      // what it counts on when braking, units/s²
constexpr float kSlowTurn = 4;          // top speed while the car still faces well off its way
constexpr float kPassBy = 6;            // a waypoint this near is passed
constexpr float kStopped = 0.5f;        // units a second

float signedAngle(Vec3 from, Vec3 to) {
    Vec3 right{from.z, 0, -from.x};
    return std::atan2(Vec3::dot(to, right), Vec3::dot(to, from)) * kDegrees;
}

} // namespace

ScriptStep parseKeyDriveCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::vector<std::string> targets;
    targets.push_back(args.objectPath("the path of the object to drive to"));
    while (!args.atEnd() && args.peek()->text != "within")
        targets.push_back(args.objectPath("the path of an object to drive by"));
    double reach = reachArgument(args, 3);
    args.end();
    return [targets, reach](ScriptSession& s) -> StepOutcome {
        StepOutcome noHands;
        BotHands* hands = sessionHands(s, "keydrive", noHands);
        if (!hands) return noHands;
        World& w = s.world();
        const std::string& to = targets.back();
        auto refuse = [&](const std::string& why) {
            hands->release();
            return StepOutcome::failed("cannot drive to " + to + " by the keys: " + why);
        };
        if (StepOutcome cleared = closeAdsFirst(s, *hands); cleared.kind != StepOutcome::Kind::Ok)
            return cleared;
        std::vector<Ref<GameObject>> marks;
        for (const std::string& path : targets) {
            Result<GameObject*> found = findObjectExplained(w, path);
            if (!found) return refuse(found.error());
            marks.emplace_back(*found);
        }
        Ref<CarController> car = drivenCar(w);
        if (!car) return refuse("no car is being driven (no active CarController has canControl)");
        const std::string who = car->gameObject().path();

        // The route from the car by the marks not yet passed to the last one.
        std::size_t next = 0;
        PathFollower path;
        std::vector<std::size_t> ends; // the corner where the route reaches each mark
        auto plan = [&]() -> std::string {
            std::vector<Vec3> corners;
            ends.assign(marks.size(), 0);
            Vec3 from = car->transform().position();
            for (std::size_t m = next; m < marks.size(); ++m) {
                if (!marks[m]) return targets[m] + " was destroyed on the way";
                Vec3 goal = marks[m]->transform().position();
                double near = m + 1 == marks.size() ? reach : kPassBy;
                Result<std::vector<Vec3>> leg =
                    planDriveRoute(w, who, from, goal, near, kPartialSlack);
                if (!leg) return leg.error();
                corners.insert(corners.end(), leg->begin() + (corners.empty() ? 0 : 1), leg->end());
                ends[m] = corners.size() - 1;
                from = goal;
            }
            path = PathFollower(std::move(corners));
            return {};
        };
        if (std::string why = plan(); !why.empty()) return refuse(why);

        const int fps = s.driver().fps();
        // Time enough for the route three times over at half the car's top speed, and 20 s.
        MoveWatch watch(w, who, fps,
                        static_cast<long long>(
                            (20 + 3 * path.length() / std::max(car->speed * 0.5f, 1.0f)) * fps),
                        kStuckSeconds);
        long long pushing = 0, backing = 0;
        Vec3 backedFrom, lastHeading = flatUnit(car->transform().forward());
        bool backOutRight = false;
        DrivingKeys driving;
        for (;;) {
            if (StepOutcome cleared = closeAdsFirst(s, *hands);
                cleared.kind != StepOutcome::Kind::Ok)
                return cleared;
            if (!marks.back()) return refuse("it was destroyed on the way");
            if (!car || !car->isActiveAndEnabled() || !car->canControl)
                return refuse("the car " + who + " is no longer driven");
            Transform& t = car->transform();
            Vec3 at = t.position();
            Vec3 heading = flatUnit(t.forward());
            float yawRate = signedAngle(lastHeading, heading) * float(fps);
            lastHeading = heading;
            float speed = car->currentSpeed();
            double left = flatDistance(at, marks.back()->transform().position());
            watch.place(at, left);
            if (Status late = watch.overTime(); !late) return refuse(late.error());
            while (next + 1 < marks.size() && marks[next] &&
                   (flatDistance(at, marks[next]->transform().position()) < kPassBy ||
                    path.nextCorner() > ends[next]))
                ++next;
            bool holding = carHeld(*car);
            // Progress is the way still to go along the route (the road may lead away first).
            path.update(at);
            double togo = path.remaining() + path.offPath();
            if (Status moving = watch.progress(togo, holding); !moving)
                return refuse(moving.error());

            MoveKeys keys;
            if (left <= reach) {
                // There: brake to a stop, then let go.
                if (std::fabs(speed) < kStopped || holding) break;
                keys.brake = true;
            } else if (holding) {
                // Held by the mission (a barrier, a stop line): hands off until it lets go.
                pushing = 0;
            } else if (backing > 0) {
                ++backing;
                keys.back = true;
                keys.right = backOutRight;
                keys.left = !backOutRight;
                if (flatDistance(at, backedFrom) >= kBackOutRoom ||
                    backing > kBackOutSeconds * fps) {
                    backing = 0;
                    keys = {};
                    keys.brake = true;
                    if (std::string why = plan(); !why.empty()) return refuse(why);
                    watch.startOver();
                }
            } else {
                if (path.offPath() > kOffPath) {
                    if (std::string why = plan(); !why.empty()) return refuse(why);
                    path.update(at);
                    watch.startOver();
                }
                float lookAhead = std::clamp(2.5f + 0.5f * std::fabs(speed), 3.0f, 12.0f);
                float angle = signedAngle(heading, path.aim(lookAhead) - at);
                float room = path.remaining() + path.offPath() - float(reach) * 0.5f;
                float wanted =
                    routeSpeed(path, at, std::max(car->speed, 0.5f), room, kDeceleration);
                if (std::fabs(angle) > 50) wanted = std::min(wanted, kSlowTurn);
                keys = driving.next({angle, yawRate, speed, wanted});
                // W held, not moving and no nearer: against a kerb or a wall.
                bool stuck = keys.forward && std::fabs(speed) < 1 && watch.sinceNearer() > 0;
                pushing = stuck ? pushing + 1 : 0;
                if (pushing > kPushSeconds * fps) {
                    pushing = 0;
                    backing = 1;
                    backedFrom = at;
                    // Backing with the wheel turned away from the way swings the nose towards it.
                    backOutRight = angle < 0;
                    keys = {};
                }
            }
            hands->hold(keys);
            if (StepOutcome f = movementFrame(s); f.kind != StepOutcome::Kind::Ok) {
                hands->release();
                return f;
            }
        }
        hands->release();
        return StepOutcome::ok();
    };
}

} // namespace lifesim
