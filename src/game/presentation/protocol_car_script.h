// The escort car: steered by the navigation agent on its own object, it follows PlayerTargets.
// Within 30 units it stands (agent speed 0), from 35 units on it follows at speed 10, and in the
// band between it keeps whatever it was doing and spins its four tyres. The band is a hysteresis:
// a car catching up keeps going until it is within 30, a standing car waits until the target is
// 35 away. Without a target it does nothing and the agent keeps its last destination and speed.
#pragma once

#include "platform/nav/nav_mesh_agent.h"
#include "platform/object.h"

#include <vector>

namespace lifesim {

class ProtocolCarScript : public Component {
    LIFESIM_COMPONENT(ProtocolCarScript)
public:
    Ref<NavMeshAgent> agent;       // the agent on the car's own object, taken on the first frame
    Ref<GameObject> PlayerTargets; // the object followed
    float distance = 0;            // straight-line distance to PlayerTargets, every frame
    std::vector<Ref<GameObject>> Tyres; // the four tyres
    float direction = 1;                // sign or factor of the tyre spin
    float turnSpeed = 30;               // tyre spin, degrees per frame

    void SetDestinationFunction();

    static void describe(Describe<ProtocolCarScript>& d) {
        d.field("PlayerTargets", &ProtocolCarScript::PlayerTargets)
            .field("distance", &ProtocolCarScript::distance)
            .field("Tyres", &ProtocolCarScript::Tyres)
            .field("direction", &ProtocolCarScript::direction)
            .field("turnSpeed", &ProtocolCarScript::turnSpeed);
        d.op("SetDestinationFunction", &ProtocolCarScript::SetDestinationFunction);
    }

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    void follow(float speed);
    void spinTyres();
    // Errors come every frame while the data stays wrong: each kind is reported once.
    bool reportedNoAgent_ = false;
    bool reportedTyres_ = false;
};

} // namespace lifesim
