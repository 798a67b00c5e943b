// The free-look third-person camera rig. Its own object is the rig's pivot: in every late update
// (after the frame's movement, tweens and sequences) it stands at its target's world position, so
// the camera placed under it in scene data follows the character at its offset. Looking around
// turns the rig about that pivot. When a wall or a body (a parked car) stands between the
// character's head and that camera, the camera comes in along the line to the head to stand in
// front of it, and eases back out once the way is clear. With no target the rig stays where it is.
#pragma once

#include "platform/object.h"

namespace lifesim {

class FreeLookCamera : public Component {
    LIFESIM_COMPONENT(FreeLookCamera)
public:
    void setTarget(Transform* target) { target_ = target ? &target->gameObject() : nullptr; }
    Transform* target() const {
        GameObject* object = target_.get();
        return object ? &object->transform() : nullptr;
    }

    static void describe(Describe<FreeLookCamera>& d) {
        d.field("target", &FreeLookCamera::target_);
    }

protected:
    void onLateUpdate() override;

private:
    Ref<GameObject> target_; // "target" in scene data
    Ref<GameObject> view_;   // the child camera the rig carries, found on the first late update
    Vec3 rest_;              // its local position as the scene placed it
    float reach_ = 1;        // how far out along its offset it stands now (1: at rest)
};

} // namespace lifesim
