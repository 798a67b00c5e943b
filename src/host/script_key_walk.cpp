// keywalk TO [within S] [until CONDITION]: the keyboard bot walks the active character to TO with
// W A S D held as a person holds them, until it is there or the condition holds (a person walks
// up to a car until its get-in button shows). It plans a path on the walkers' navigation mesh once,
// and again when it has come no nearer for a while; in each frame it chooses the keys from the view
// and the way to the next point of the path, and the window's keyboard mapping, the character
// controller and the physics do the rest.
#include "engine/nav/nav_world.h"
#include "engine/view_camera.h"
#include "host/key_steering.h"
#include "host/object_lookup.h"
#include "host/path_follower.h"
#include "host/script_conditions.h"
#include "host/script_hands.h"
#include "host/script_movement.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/ref.h"

#include <algorithm>
#include <optional>

namespace lifesim {

namespace {

constexpr double kReplanSeconds = 1.5;   // no nearer for this long: plan again from where it is
constexpr double kSidestepSeconds = 0.5; // then, no nearer still: a step to the side
constexpr double kStuckSeconds = 8;      // no nearer for this long: the walk fails
constexpr float kAimAhead = 0.8f;        // how far along the path it looks

} // namespace

ScriptStep parseKeyWalkCommand(ScriptArgs& args, const ScriptParseContext& context) {
    std::string to = args.objectPath("the path of the object to walk to");
    double reach = reachArgument(args, 1);
    std::optional<Condition> arrived;
    if (args.acceptKeyword("until")) arrived = parseCondition(args, context, "keywalk PATH until");
    args.end();
    return [to, reach, arrived](ScriptSession& s) -> StepOutcome {
        StepOutcome noHands;
        BotHands* hands = sessionHands(s, "keywalk", noHands);
        if (!hands) return noHands;
        World& w = s.world();
        auto refuse = [&](const std::string& why) {
            hands->release();
            return StepOutcome::failed("cannot walk to " + to + " by the keys: " + why);
        };
        if (StepOutcome cleared = closeAdsFirst(s, *hands); cleared.kind != StepOutcome::Kind::Ok)
            return cleared;
        Result<GameObject*> found = findObjectExplained(w, to);
        if (!found) return refuse(found.error());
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
        // Time enough to walk the path three times over at the character's speed, and 15 s.
        MoveWatch watch(w, who, fps,
                        static_cast<long long>(
                            (15 + 3 * path.length() / std::max(character->walkSpeed, 0.5f)) * fps),
                        kStuckSeconds);
        bool replanned = false;
        float side = 1;
        for (;;) {
            if (StepOutcome cleared = closeAdsFirst(s, *hands);
                cleared.kind != StepOutcome::Kind::Ok)
                return cleared;
            if (!target) return refuse("it was destroyed on the way");
            if (!character || !character->isActiveAndEnabled())
                return refuse(who + " was switched off on the way");
            Vec3 at = character->transform().position();
            double left = flatDistance(at, target->transform().position());
            if (left <= reach || (arrived && arrived->holds(s))) break;
            watch.place(at, left);
            if (Status late = watch.overTime(); !late) return refuse(late.error());
            if (Status moving = watch.progress(left); !moving) return refuse(moving.error());
            if (watch.cameNearer()) {
                replanned = false;
            } else if (!replanned && watch.sinceNearer() > kReplanSeconds * fps) {
                replanned = true;
                side = -side;
                if (std::string why = plan(); !why.empty()) return refuse(why);
            }
            path.update(at);
            Vec3 way = flatUnit(path.aim(kAimAhead) - at);
            Camera* view = viewCamera(w);
            Vec3 forward = view ? flatUnit(view->transform().forward()) : Vec3{0, 0, 1};
            if (forward.length() < 0.5f && view) forward = flatUnit(view->transform().up());
            // Come no nearer for a while after planning again: a short step to the side of the
            // way, off whatever holds it.
            bool sidestep =
                replanned && watch.sinceNearer() < (kReplanSeconds + kSidestepSeconds) * fps;
            if (sidestep) way = Vec3{way.z, 0, -way.x} * side;
            hands->hold(walkingKeys(way, forward, hands->held()));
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
