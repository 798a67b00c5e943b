// The free-look third-person camera rig. Its own object is the rig's pivot: in every late update
// (after the frame's movement, tweens and sequences) it stands at its target's world position, so
// the camera placed under it in scene data follows the character at its offset. The rig turns
// about that pivot to stay behind the character: it starts behind the way the target faces (when
// the target is set, on its first late update, and when the target is put somewhere else at one
// go: a spawn point, getting out of a car), and while the target walks it swings round behind the
// way it walks, over a second or so, unless the target walks towards the camera. When a wall or
// a body (a parked car) stands between the character's head and that camera, or comes within a
// hand's breadth of the camera, the camera comes in along the line to the head to stand clear of
// it, and eases back out once the way is clear. Where that leaves little room behind him (a small
// room, his back to a wall) it rises instead, as high as a room's ceiling allows, looks down over
// his shoulder and widens its view, and comes down again once there is room; squeezed up against
// his back even so, the rig turns round to the nearest side with room. With no target the rig
// stays where it is.
#pragma once

#include "platform/object.h"

namespace lifesim {

class FreeLookCamera : public Component {
    LIFESIM_COMPONENT(FreeLookCamera)
public:
    void setTarget(Transform* target) {
        target_ = target ? &target->gameObject() : nullptr;
        behind_ = false;
    }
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
    Quat restTurn_;          // its local rotation as the scene placed it
    float restFieldOfView_ = 60;
    float reach_ = 1;     // how far out along its line it stands now, in rest lengths
    float lift_ = -1;     // its line of sight's angle above the horizontal (degrees)
    float yaw_ = 0;       // the rig's turn about the vertical, degrees
    Vec3 last_;           // where the target stood at the last late update
    bool behind_ = false; // set behind its target's facing since the target was set
};

} // namespace lifesim
