// A trigger volume whose bindings live in scene data: a collider that enters it, on an object
// tagged with one of `tags`, runs the operations of `onEnter` in order, as a button press runs
// its onClick. The gameplay scene loses the level this way: the volume under the town catches a
// car that has gone over the edge and calls the gameplay manager's GameOver.
#pragma once

#include "platform/object.h"

#include <string>
#include <vector>

namespace lifesim {

class TriggerCalls : public Component {
    LIFESIM_COMPONENT(TriggerCalls)
public:
    std::vector<std::string> tags;      // the tags it reacts to; other colliders are ignored
    std::vector<OperationCall> onEnter; // run in order on every entry

    static void describe(Describe<TriggerCalls>& d) {
        d.field("tags", &TriggerCalls::tags).field("onEnter", &TriggerCalls::onEnter);
    }

protected:
    void onTriggerEnter(Collider& other) override;
};

} // namespace lifesim
