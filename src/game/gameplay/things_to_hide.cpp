/*
 * Adjusts the scene for one level in two stages: the canvas toggle at creation, then the object
 * lists and the minimap on the first frame. A failed stage does not undo what it has already
 * changed.
 */
#include "game/gameplay/things_to_hide.h"

#include "platform/minimap.h"

#include <string>

namespace lifesim {

void ThingsToHide::onCreated() {
    if (!Level6) return;
    if (!require(HCanvas, "HCanvas")) return;
    HCanvas->setActive(false);
    HCanvas->setActive(true);
}

void ThingsToHide::onFirstFrame() {
    // Hiding comes before showing, so an object in both lists ends up active when IsThingsToActive
    // is set.
    if (!setAll(HideObj, false, "HideObj")) return;
    if (!IsThingsToActive) return;
    if (!setAll(ShowObj, true, "ShowObj")) return;

    Minimap* minimap = mapObj ? mapObj->getComponent<Minimap>() : nullptr;
    if (!minimap) {
        logError(mapObj ? ": mapObj " + mapObj->path() + " carries no Minimap"
                        : std::string("has no mapObj set"));
        return;
    }
    minimap->setTarget(ShipObj.get());
}

bool ThingsToHide::setAll(const std::vector<Ref<GameObject>>& objects, bool active,
                          const char* field) const {
    // If entry 2 of four is empty, entries 0 and 1 are already changed, entry 3 is untouched and
    // the caller stops.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) {
            logError(": entry " + std::to_string(i) + " of " + field + " is empty");
            return false;
        }
        objects[i]->setActive(active);
    }
    return true;
}

} // namespace lifesim
