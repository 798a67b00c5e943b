// A timed level end: on its first frame it shows the closing message on the instruction line and
// completes the level 6 s of play later. It counts down once in its lifetime; deactivating its
// object during the 6 s cancels the completion, and reactivating it does not start it again.
#pragma once

#include "platform/object.h"

#include <string>

namespace lifesim {

class levelComleteScript : public Component {
    LIFESIM_COMPONENT(levelComleteScript)
public:
    std::string Ins_str; // the closing message

    Sequence delayInAnm();

    static void describe(Describe<levelComleteScript>& d) {
        d.text("Ins_str", &levelComleteScript::Ins_str);
        d.op("delayInAnm", &levelComleteScript::delayInAnm);
    }

protected:
    void onFirstFrame() override;
};

} // namespace lifesim
