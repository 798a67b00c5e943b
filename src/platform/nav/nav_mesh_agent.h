// A navigation-mesh agent: moves its object along a path on the scene's navigation mesh towards
// its destination at its speed (scene units a second); speed 0 stands.
#pragma once

#include "platform/object.h"

namespace lifesim {

class NavMeshAgent : public Component {
    LIFESIM_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120; // degrees a second
    float stoppingDistance = 0;

    void setDestination(Vec3 point) {
        destination_ = point;
        hasDestination_ = true;
    }
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }

    static void describe(Describe<NavMeshAgent>& d) {
        d.field("speed", &NavMeshAgent::speed)
            .field("angularSpeed", &NavMeshAgent::angularSpeed)
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    }

protected:
    Vec3 destination_;
    bool hasDestination_ = false;
};

} // namespace lifesim
