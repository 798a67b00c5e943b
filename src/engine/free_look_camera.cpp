#include "platform/free_look_camera.h"

#include "engine/camera_clearance.h"
#include "engine/engine_internals.h"
#include "platform/camera.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kHead = 1.5f;    // the line of sight starts this far above the target's feet
constexpr float kEaseOut = 3;    // how fast the camera goes back out once clear (1/s)
constexpr float kSwing = 1.0f;   // how fast the rig swings round behind the walk (1/s)
constexpr float kSwingPace = 2;  // walking at least this fast (units/s) swings it at full rate
constexpr float kStill = 0.3f;   // slower than this (units/s) the target is standing
constexpr float kFacing = 120;   // a walk further round than this is towards the camera: no swing
constexpr float kJump = 3;       // moved this far in one frame: put there, not walked there
constexpr float kRoomy = 1.5f;   // a camera nearer his head than this sees little but him
constexpr float kTight = 0.5f;   // nearer than this it is inside him
constexpr float kLookRound = 30; // the turns of the rig tried for a side with room (degrees)
constexpr float kEscape = 4;     // how fast the rig swings to that side (1/s)
// With less room than this behind him (a small room, his back to a wall) the camera rises and
// looks down at him instead of closing in on the back of his head.
constexpr float kComfort = 3.0f;
constexpr float kRise = 2.2f;      // the highest it rises above his head: under a room's ceiling
constexpr float kLiftStep = 10;    // the steeper lines of sight tried (degrees above the rest one)
constexpr float kMaxLift = 90;     // the steepest line tried: straight up from his head
constexpr float kLiftRate = 6;     // how fast it rises to a steeper line (1/s)
constexpr float kAimHeight = 1.1f; // it keeps looking at him at this height over his feet...
constexpr float kAimAhead = 1.0f;  // ...or, from right above him, at this far before him
constexpr float kWiden = 15;       // the field of view widens by up to this much as it comes in

float yawOf(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kDegrees;
}
} // namespace

void FreeLookCamera::onLateUpdate() {
    if (!target_) return;
    Transform& rig = transform();
    const Transform& target = target_->transform();
    Vec3 at = target.position();
    float dt = float(engine().deltaTime());
    Vec3 moved = at - last_;
    moved.y = 0;
    if (!behind_ || moved.length() > kJump) {
        yaw_ = yawOf(target);
        behind_ = true;
        reach_ = 1;
        lift_ = -1;
    } else if (float speed = dt > 0 ? moved.length() / dt : 0; speed > kStill) {
        // Round behind the way it walks, faster the faster it goes; walking at the camera leaves
        // the rig where it is (swinging then would turn the player's "back" with it).
        float delta = std::remainder(std::atan2(moved.x, moved.z) * kDegrees - yaw_, 360.0f);
        if (std::fabs(delta) < kFacing) {
            float rate = kSwing * std::min(speed / kSwingPace, 1.0f);
            yaw_ += delta * (1 - std::exp(-rate * dt));
        }
    }
    last_ = at;
    rig.setPosition(at);
    rig.setRotation(Quat::euler({0, yaw_, 0}));
    if (!view_) {
        for (size_t i = 0; i < rig.childCount(); ++i) {
            GameObject& child = rig.child(i)->gameObject();
            Camera* camera = child.getComponent<Camera>();
            if (!camera) continue;
            view_ = &child;
            rest_ = child.transform().localPosition();
            restTurn_ = child.transform().localRotation();
            restFieldOfView_ = camera->fieldOfView;
            reach_ = 1;
            lift_ = -1;
            break;
        }
        if (!view_) return;
    }
    Transform& view = view_->transform();
    Camera* lens = view_->getComponent<Camera>();
    PhysicsWorld& physics = internalsOf(*this).physics();
    Vec3 head = at + Vec3{0, kHead, 0};
    Vec3 back = rig.transformPoint(rest_) - head; // the rest place, from his head
    float length = back.length();
    if (length < 1e-4f) return;
    Vec3 level{back.x, 0, back.z};
    float flatLength = level.length();
    Vec3 away = flatLength > 1e-4f ? level * (1 / flatLength) : Vec3{0, 0, -1};
    float restLift = std::atan2(back.y, flatLength) * kDegrees;
    if (lift_ < restLift) lift_ = restLift;

    // The line of sight from his head at `lift` degrees above the horizontal, with the rig turned
    // by `turn`: where on it the camera would stand at most (no further out than at rest, no
    // higher than kRise above his head).
    auto lineAt = [&](float turn, float lift) {
        float up = std::sin(lift / kDegrees), out = std::cos(lift / kDegrees);
        float far =
            up * length > kRise && lift > restLift ? std::max(kRise / up, back.y / up) : length;
        Vec3 way = Quat::euler({0, turn, 0}) * (away * out + Vec3{0, up, 0});
        return head + way * std::min(far, length);
    };
    // How far from his head the camera may stand on that line.
    auto roomAt = [&](float turn, float lift) {
        return (clearCameraPlace(physics, head, lineAt(turn, lift), RayTargets::Solids) - head)
            .length();
    };
    // The lowest line with room enough, or the one with the most room.
    float lift = restLift;
    float room = roomAt(0, lift);
    for (int k = 1; room < kComfort; ++k) {
        float tried = std::min(restLift + kLiftStep * float(k), kMaxLift);
        if (float r = roomAt(0, tried); r > room + 0.05f) {
            room = r;
            lift = tried;
        }
        if (tried >= kMaxLift) break;
    }
    if (room < kRoomy) {
        // Squeezed against his own back however it rises (under a low ceiling): it would see
        // nothing but his shirt. Swing briskly round to the nearest side with room.
        float best = room, turn = 0;
        for (int k = 1; k <= 6 && best < kRoomy; ++k) {
            for (float side : {1.0f, -1.0f}) {
                float r = roomAt(side * kLookRound * float(k), lift);
                if (r > best + 1e-3f) {
                    best = r;
                    turn = side * kLookRound * float(k);
                }
                if (best >= kRoomy) break;
            }
        }
        if (turn != 0) {
            // Inside his head already: a cut to the side with room, not a swing through him.
            yaw_ += room < kTight ? turn : turn * (1 - std::exp(-kEscape * dt));
            rig.setRotation(Quat::euler({0, yaw_, 0}));
            back = rig.transformPoint(rest_) - head;
            level = {back.x, 0, back.z};
            flatLength = level.length();
            away = flatLength > 1e-4f ? level * (1 / flatLength) : Vec3{0, 0, -1};
        }
    }
    // Rise briskly to the line chosen, come down gently; at once where the line it is on has no
    // room left.
    if (lift > lift_ && roomAt(0, lift_) < kRoomy)
        lift_ = lift;
    else
        lift_ += (lift - lift_) * (1 - std::exp(-(lift > lift_ ? kLiftRate : kEaseOut) * dt));
    if (std::fabs(lift_ - restLift) < 0.05f && lift <= restLift) lift_ = restLift;
    Vec3 wanted = lineAt(0, lift_);
    float most = (wanted - head).length();
    float allowed =
        (clearCameraPlace(physics, head, wanted, RayTargets::Solids) - head).length() / length;
    if (allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * (1 - std::exp(-kEaseOut * dt));
    if (reach_ > 0.999f && lift_ <= restLift) {
        reach_ = 1;
        view.setLocalPosition(rest_);
        view.setLocalRotation(restTurn_);
        if (lens) lens->fieldOfView = restFieldOfView_;
        return;
    }
    Vec3 place = head + (wanted - head) * (std::min(reach_ * length, most) / most);
    if (reach_ < allowed) {
        // On its way back out while the rig turns: the line has moved, so the place on it may
        // have come beside a post or a corner.
        place = clearCameraPlace(physics, head, place, RayTargets::Solids);
        reach_ = (place - head).length() / length;
    }
    view.setPosition(place);
    // Tilted down by as much more as it takes to keep him where the rest place sees him, and wider
    // the nearer it has come; the higher it has risen, the more it looks past him into the room
    // before him, so that from right above him he stands low in the view, not under it.
    auto pitchTo = [&](Vec3 from, float ahead) {
        Vec3 aim = at + Vec3{0, kAimHeight, 0} - away * ahead - from;
        return std::atan2(-aim.y, std::sqrt(aim.x * aim.x + aim.z * aim.z)) * kDegrees;
    };
    float risen = std::clamp((lift_ - restLift) / (kMaxLift - restLift), 0.0f, 1.0f);
    float tilt = pitchTo(place, kAimAhead * risen) - pitchTo(head + back, 0);
    view.setLocalRotation(restTurn_ * Quat::euler({tilt, 0, 0}));
    if (lens)
        lens->fieldOfView = restFieldOfView_ +
                            kWiden * std::clamp(1 - (place - head).length() / length, 0.0f, 1.0f);
}

} // namespace lifesim
