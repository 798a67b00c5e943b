// The pictures and descriptions of every level, for the level selection screen. Entry n - 1 of
// each list belongs to level n; the screen expects one entry per level button, in level order.
//
// It holds data only. It sits on its own object of the level selection scene, so the whole record
// is configured in one place and the screen names it as one field.
#pragma once

#include "platform/object.h"
#include "platform/sprite.h"

#include <string>
#include <vector>

namespace lifesim {

class LevelIns : public Component {
    LIFESIM_COMPONENT(LevelIns)
public:
    std::vector<Sprite*> LevlImag;        // picture of each level
    std::vector<std::string> LevelString; // description of each level

    static void describe(Describe<LevelIns>& d) {
        d.field("LevlImag", &LevelIns::LevlImag).text("LevelString", &LevelIns::LevelString);
    }
};

} // namespace lifesim
