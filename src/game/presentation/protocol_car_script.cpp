/*
 * Measures the distance to the target each frame and lets it choose between standing, following
 * and spinning the tyres.
 */
#include "game/presentation/protocol_car_script.h"

#include "game/gameplay/config_error.h"

namespace lifesim {

void ProtocolCarScript::onFirstFrame() {
    agent = gameObject().getComponent<NavMeshAgent>();
}

void ProtocolCarScript::onUpdate() {
    if (!PlayerTargets) return;
    distance = (PlayerTargets->transform().position() - transform().position()).length();
    SetDestinationFunction();
}

void ProtocolCarScript::SetDestinationFunction() {
    // At exactly 30 the car stands and at exactly 35 it follows. At 32 neither speed nor
    // destination is touched, so a moving car heads for the point last set.
    if (distance <= 30)
        follow(0);
    else if (distance >= 35)
        follow(10);
    else
        spinTyres();
}

void ProtocolCarScript::follow(float speed) {
    if (!PlayerTargets) return;
    if (!agent) {
        if (!reportedNoAgent_) logError("finds no NavMeshAgent on its own object to steer");
        reportedNoAgent_ = true;
        return;
    }
    agent->setDestination(PlayerTargets->transform().position());
    agent->speed = speed;
}

void ProtocolCarScript::spinTyres() {
    for (int i = 0; i < 4; ++i) {
        // The size is checked before indexing, so a short list reads as an empty entry. With entry
        // 2 empty, tyres 0 and 1 have already turned and 3 does not.
        GameObject* tyre = i < static_cast<int>(Tyres.size()) ? Tyres[i].get() : nullptr;
        if (!tyre) {
            if (!reportedTyres_)
                logError("needs four Tyres, entry " + std::to_string(i) + " is missing or empty");
            reportedTyres_ = true;
            return;
        }
        tyre->transform().rotateLocal({turnSpeed * direction, 0, 0});
    }
}

} // namespace lifesim
