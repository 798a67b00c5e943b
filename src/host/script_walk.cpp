// walk TO [within S]: the active walking character walks a path on the navigation mesh to TO,
// steered by the input a player would give (moveX/moveY relative to the view); the character
// controller and the physics move it.
#include "engine/nav/nav_world.h"
#include "engine/view_camera.h"
#include "host/object_lookup.h"
#include "host/path_follower.h"
#include "host/script_movement.h"
#include "host/script_world.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/ref.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr double kReplanSeconds = 1.5; // no nearer for this long: plan again from where it is
constexpr double kStuckSeconds = 5;    // no nearer for this long: the walk fails

} // namespace

ScriptStep parseWalkCommand(ScriptArgs& args, const ScriptParseContext&) {
    std::string to = args.objectPath("the path of the object to walk to");
    double reach = reachArgument(args, 1);
    args.end();
    return [to, reach](ScriptSession& s) -> StepOutcome {
        World& w = s.world();
        auto refuse = [&](const std::string& why) {
            return StepOutcome::failed("cannot walk to " + to + ": " + why);
        };
        Result<GameObject*> found = findObjectExplained(w, to);
        if (!found) return refuse(found.error());
        // Weak: a frame may destroy either.
        Ref<GameObject> target = *found;
        Ref<CharacterController> character = w.findObjectOfType<CharacterController>();
        if (!character) return refuse("no walking character is active");
        const std::string who = character->gameObject().path();
        const NavMesh* mesh = w.navigation().mesh(NavAgentKind::Walker);
        if (!mesh) return refuse("the scene has no navigation mesh");

        PathFollower path;
        auto plan = [&]() -> std::string {
            Result<PathFollower> planned =
                walkingPath(*mesh, who, character->transform().position(),
                            target->transform().position(), reach);
            if (!planned) return planned.error();
            path = std::move(*planned);
            return {};
        };
        if (std::string why = plan(); !why.empty()) return refuse(why);

        const int fps = s.driver().fps();
        // Time enough to walk the path twice over at the character's speed, and ten seconds.
        MoveWatch watch(w, who, fps,
                        static_cast<long long>(
                            (10 + 2 * path.length() / std::max(character->walkSpeed, 0.5f)) * fps),
                        kStuckSeconds);
        bool replanned = false;
        InputActions& input = w.inputActions();
        StepOutcome outcome = StepOutcome::ok();
        for (;;) {
            if (!target) {
                outcome = refuse("it was destroyed on the way");
                break;
            }
            if (!character || !character->isActiveAndEnabled()) {
                outcome = refuse(who + " was switched off on the way");
                break;
            }
            Vec3 at = character->transform().position();
            Vec3 goal = target->transform().position();
            double left = flatDistance(at, goal);
            if (left <= reach) break;
            watch.place(at, left);
            if (Status late = watch.overTime(); !late) {
                outcome = refuse(late.error());
                break;
            }
            if (Status moving = watch.progress(left); !moving) {
                outcome = refuse(moving.error());
                break;
            }
            if (watch.cameNearer()) {
                replanned = false;
            } else if (!replanned && watch.sinceNearer() > kReplanSeconds * fps) {
                replanned = true;
                if (std::string why = plan(); !why.empty()) {
                    outcome = refuse(why);
                    break;
                }
            }
            // The way along the path, as the stick would give it from the view.
            path.update(at);
            Vec3 way = flatUnit(path.aim(0.6f) - at);
            Camera* view = viewCamera(w);
            Vec3 forward = view ? flatUnit(view->transform().forward()) : Vec3{0, 0, 1};
            if (forward.length() < 0.5f && view) forward = flatUnit(view->transform().up());
            if (forward.length() < 0.5f) forward = {0, 0, 1};
            Vec3 right{forward.z, 0, -forward.x};
            input.moveX = Vec3::dot(way, right);
            input.moveY = Vec3::dot(way, forward);
            outcome = movementFrame(s);
            if (outcome.kind != StepOutcome::Kind::Ok) break;
        }
        input.moveX = input.moveY = 0;
        return outcome;
    };
}

} // namespace lifesim
