// A level's own set-up of the scene, inside the level root: on the level's first frame it hides the
// objects this level does without and, when IsThingsToActive is set, shows the level's own objects
// and points the minimap at ShipObj. With Level6 set, it switches the walking HUD off and on at
// once when it is created: an active canvas goes through its disable and enable, an inactive one
// ends up shown.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class ThingsToHide : public Component {
    LIFESIM_COMPONENT(ThingsToHide)
public:
    std::vector<Ref<GameObject>> HideObj; // deactivated on the first frame
    std::vector<Ref<GameObject>>
        ShowObj; // activated on the first frame when IsThingsToActive is set
    bool IsThingsToActive = false;
    Ref<GameObject> ShipObj; // the minimap's new target
    Ref<GameObject> mapObj;  // carries the minimap
    bool Level6 = false;
    Ref<GameObject> HCanvas; // the walking HUD canvas

    static void describe(Describe<ThingsToHide>& d) {
        d.field("HideObj", &ThingsToHide::HideObj)
            .field("ShowObj", &ThingsToHide::ShowObj)
            .field("IsThingsToActive", &ThingsToHide::IsThingsToActive)
            .field("ShipObj", &ThingsToHide::ShipObj)
            .field("mapObj", &ThingsToHide::mapObj)
            .field("Level6", &ThingsToHide::Level6)
            .field("HCanvas", &ThingsToHide::HCanvas);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    // Sets every entry's active flag, first to last; stops with an error line at an empty entry.
    [[nodiscard]] bool setAll(const std::vector<Ref<GameObject>>& objects, bool active,
                              const char* field) const;
};

} // namespace lifesim
