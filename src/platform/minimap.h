// The minimap: a map of the area around its target object, drawn in a corner of the screen. The
// game only points it at a target (the walking character, the car being driven, a level's ship).
#pragma once

#include "platform/object.h"

namespace lifesim {

class Minimap : public Component {
    LIFESIM_COMPONENT(Minimap)
public:
    Ref<GameObject> target; // the object the map is centred on; none leaves it where it was

    void setTarget(GameObject* object) { target = object; }

    static void describe(Describe<Minimap>& d) { d.field("target", &Minimap::target); }
};

} // namespace lifesim
