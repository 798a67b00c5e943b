// A navigation-mesh agent: moves its object along a path on the scene's navigation mesh towards
// its destination at its speed (scene units a second), turning to face the way it goes at its
// angular speed; speed 0 stands. It stops when the rest of the path is no longer than its
// stopping distance. The path is planned again when the destination moves.
#pragma once

#include "platform/object.h"

#include <vector>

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
    // Whether a path to the destination was found (false before the first update after a new
    // destination, and when it is off the mesh).
    bool hasPath() const { return !path_.empty(); }
    // Along the path from where it stands to its end.
    float remainingDistance() const;
    // How it moved in its last update, scene units a second.
    Vec3 velocity() const { return velocity_; }

    static void describe(Describe<NavMeshAgent>& d) {
        d.field("speed", &NavMeshAgent::speed)
            .field("angularSpeed", &NavMeshAgent::angularSpeed)
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    }

protected:
    void onUpdate() override;
    Vec3 destination_;
    bool hasDestination_ = false;

private:
    std::vector<Vec3> path_; // the corners still ahead, the last one the path's end
    Vec3 plannedFor_;        // the destination the path was planned for
    bool planned_ = false;
    Vec3 velocity_;
};

} // namespace lifesim
