// A passer-by's stroll: from where it stands it walks to each point in turn at `speed`, turning to
// face where it goes, waits `pause` seconds there and goes on, from the last point back to the
// first, for as long as it is active. Points are world positions on the ground; the walk is a
// straight line, so scene data keeps them clear of walls. The person's Animator sees it moving
// and walks.
#pragma once

#include "platform/object.h"
#include "platform/sequence.h"

#include <vector>

namespace lifesim {

class Stroll : public Component {
    LIFESIM_COMPONENT(Stroll)
public:
    std::vector<Vec3> points;
    float speed = 1.4f; // metres a second
    float pause = 2;    // seconds at each point

    static void describe(Describe<Stroll>& d) {
        d.field("points", &Stroll::points)
            .field("speed", &Stroll::speed)
            .field("pause", &Stroll::pause);
    }

protected:
    void onEnabled() override;

private:
    Sequence walk();
};

} // namespace lifesim
