/*
 * Moves the rig onto the target in each late update, then puts its camera on the line from the
 * target's head to the camera's rest place, as far out as the clearance query allows. The camera
 * is the first child that has one, looked up once; its local position at that moment is the rest
 * for later frames. The fraction of the line in use carries over between frames, which is what
 * makes the return gradual.
 */
#include "platform/free_look_camera.h"

#include "engine/camera_clearance.h"
#include "engine/engine_internals.h"
#include "platform/camera.h"
#include "platform/engine.h"

#include <cmath>

namespace lifesim {

namespace {
constexpr float kHead = 1.5f; // the line of sight starts this far above the target's feet
constexpr float kEaseOut = 3; // how fast the camera goes back out once clear (1/s)
} // namespace

void FreeLookCamera::onLateUpdate() {
    if (!target_) return;
    Transform& rig = transform();
    rig.setPosition(target_->transform().position());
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
    Vec3 head = rig.position() + Vec3{0, kHead, 0};
    Vec3 rest = rig.transformPoint(rest_);
    float length = (rest - head).length();
    Vec3 clear = clearCameraPlace(internalsOf(*this).physics(), head, rest, RayTargets::Solids);
    float allowed = length > 1e-4f ? (clear - head).length() / length : 1;
    // Coming in is immediate, so the camera does not linger behind an obstacle. Going out closes a
    // share of the gap that depends on the frame time: 0.1 s closes 1 - e^-0.3, about 26%.
    if (allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * (1 - std::exp(-kEaseOut * engine().deltaTime()));
    // Easing only approaches 1, so the last thousandth is skipped and the exact rest place
    // restored.
    if (reach_ > 0.999f) {
        reach_ = 1;
        view.setLocalPosition(rest_);
        return;
    }
    view.setPosition(head + (rest - head) * reach_);
}

} // namespace lifesim
