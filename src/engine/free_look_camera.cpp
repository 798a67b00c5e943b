#include "platform/free_look_camera.h"

namespace lifesim {

void FreeLookCamera::onLateUpdate() {
    if (target_) transform().setPosition(target_->transform().position());
}

} // namespace lifesim
