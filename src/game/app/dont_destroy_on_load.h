// Keeps one object alive for the whole run: the first object created with this component survives
// every later scene change; any later one, in whatever scene and under whatever name, destroys its
// own object as it is created (for example the copy in a scene that is loaded a second time).
#pragma once

#include "platform/object.h"

namespace lifesim {

class DontDestroyOnLoad : public Component {
    LIFESIM_COMPONENT(DontDestroyOnLoad)
public:
    // Set once the first carrier has been made to survive scene changes. One for the whole
    // process; a test that starts a fresh game in the same process sets it back to false.
    static inline bool created = false;

protected:
    void onCreated() override;
};

} // namespace lifesim
