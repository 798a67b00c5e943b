// A slow, endless glide of a camera (or any object) through a list of marks: it starts at the
// first, then eases to each next one in turn, position and turn together, `seconds` of scaled time
// a leg, and from the last back to the first; its object stands at the scene's root. The menus
// stand over the town so. Fewer than two marks: it stands at the one it has, or where it is.
#pragma once

#include "platform/object.h"
#include "platform/sequence.h"

#include <vector>

namespace lifesim {

class CameraDrift : public Component {
    LIFESIM_COMPONENT(CameraDrift)
public:
    std::vector<Ref<GameObject>> marks;
    float seconds = 12; // a leg, mark to mark

    static void describe(Describe<CameraDrift>& d) {
        d.field("marks", &CameraDrift::marks).field("seconds", &CameraDrift::seconds);
    }

protected:
    void onEnabled() override;

private:
    Sequence drift();
};

} // namespace lifesim
