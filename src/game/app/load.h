// A test-screen helper: 5 s of scaled time after its first frame it loads the advertising test
// scene, unless the scene has been left before.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Load : public Component {
    LIFESIM_COMPONENT(Load)
protected:
    void onFirstFrame() override;

private:
    Sequence firstFrame();
};

} // namespace lifesim
