// A camera: the view the window draws from. The game switches views by activating and
// deactivating camera objects (the walking rig, the car camera, a cutscene's, a shop's or a
// station's camera); the view drawn is that of the active-and-enabled Camera with the highest
// depth, the last in tree order among equals.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Camera : public Component {
    LIFESIM_COMPONENT(Camera)
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 500;
    int depth = 0;

    static void describe(Describe<Camera>& d) {
        d.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("depth", &Camera::depth);
    }
};

} // namespace lifesim
