#include "platform/free_look_camera.h"

#include "engine/camera_clearance.h"
#include "engine/engine_internals.h"
#include "platform/camera.h"
#include "platform/engine.h"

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
            if (!child.getComponent<Camera>()) continue;
            view_ = &child;
            rest_ = child.transform().localPosition();
            reach_ = 1;
            break;
        }
        if (!view_) return;
    }
    Transform& view = view_->transform();
    PhysicsWorld& physics = internalsOf(*this).physics();
    Vec3 head = at + Vec3{0, kHead, 0};
    Vec3 offset = rig.transformPoint(rest_) - at; // the rest place, from the pivot
    float length = (at + offset - head).length();
    // How far out along the line to the head the camera may stand, with the rig turned by `turn`.
    auto allowedAt = [&](float turn) {
        Vec3 rest = at + Quat::euler({0, turn, 0}) * offset;
        Vec3 clear = clearCameraPlace(physics, head, rest, RayTargets::Solids);
        return length > 1e-4f ? (clear - head).length() / length : 1.0f;
    };
    float allowed = allowedAt(0);
    if (allowed * length < kRoomy) {
        // Squeezed against his own back by a wall: it would see nothing but his shirt. Swing
        // briskly round to the nearest side with room.
        float best = allowed, turn = 0;
        for (int k = 1; k <= 6 && best * length < kRoomy; ++k) {
            for (float side : {1.0f, -1.0f}) {
                float a = allowedAt(side * kLookRound * float(k));
                if (a > best + 1e-3f) {
                    best = a;
                    turn = side * kLookRound * float(k);
                }
                if (best * length >= kRoomy) break;
            }
        }
        if (turn != 0) {
            // Inside his head already: a cut to the side with room, not a swing through him.
            yaw_ += allowed * length < kTight ? turn : turn * (1 - std::exp(-kEscape * dt));
            rig.setRotation(Quat::euler({0, yaw_, 0}));
            offset = rig.transformPoint(rest_) - at;
            allowed = allowedAt(0);
        }
    }
    Vec3 rest = at + offset;
    if (allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * (1 - std::exp(-kEaseOut * dt));
    if (reach_ > 0.999f) {
        reach_ = 1;
        view.setLocalPosition(rest_);
        return;
    }
    Vec3 place = head + (rest - head) * reach_;
    if (reach_ < allowed) {
        // On its way back out while the rig turns: the line has moved, so the place on it may
        // have come beside a post or a corner.
        place = clearCameraPlace(physics, head, place, RayTargets::Solids);
        reach_ = length > 1e-4f ? (place - head).length() / length : 1;
    }
    view.setPosition(place);
}

} // namespace lifesim
