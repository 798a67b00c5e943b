/*
 * Filters colliders entering a trigger by tag and runs the configured operations for those that
 * match.
 */
#include "game/gameplay/trigger_calls.h"

#include "platform/physics/collider.h"

#include <algorithm>

namespace lifesim {

void TriggerCalls::onTriggerEnter(Collider& other) {
    const GameObject& entering = other.gameObject();
    if (std::none_of(tags.begin(), tags.end(),
                     [&](const std::string& tag) { return entering.compareTag(tag); }))
        return;
    // An operation that cannot run is logged and the loop goes on, so later ones still run.
    for (const OperationCall& call : onEnter) {
        if (!call.invoke())
            logError(": an operation of onEnter (" +
                     (call.operation ? call.operation->name : std::string("unnamed")) +
                     ") has no component to run on");
    }
}

} // namespace lifesim
