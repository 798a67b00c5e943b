// Where a mission sends the player, for the eyes: the renderer draws every active and enabled
// marker on the minimap at its object's place (at the map's edge, pointing the way, when the
// place lies beyond it) and over the view where the place shows on screen (at the screen's edge,
// pointing, when it does not), as its shape with its label and the distance, so that none of it
// has to be read from the colour. Scene data only: a mission shows and hides it with its object.
#pragma once

#include "platform/object.h"

#include <string>

namespace lifesim {

class MapMarker : public Component {
    LIFESIM_COMPONENT(MapMarker)
public:
    std::string label;            // the destination's name, short ("Office")
    std::string shape = "Circle"; // "Circle", "Square" or "Diamond"
    Color color{1, 0.85f, 0.1f, 1};
    float height = 3; // metres above the object where the view's marker hangs

    static bool knownShape(const std::string& s) {
        return s == "Circle" || s == "Square" || s == "Diamond";
    }

    static void describe(Describe<MapMarker>& d) {
        d.text("label", &MapMarker::label)
            .field("shape", &MapMarker::shape)
            .field("color", &MapMarker::color)
            .field("height", &MapMarker::height);
        d.check([](const MapMarker& m) -> Status {
            if (m.label.empty()) return fail("label: expected the destination's name");
            if (!knownShape(m.shape))
                return fail("shape: expected \"Circle\", \"Square\" or \"Diamond\", not \"" +
                            m.shape + "\"");
            if (!(m.height >= 0 && m.height <= 1000))
                return fail("height: expected 0 to 1000 metres");
            return {};
        });
    }
};

} // namespace lifesim
