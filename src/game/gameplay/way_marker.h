// A mission step's destination marker. Its children (the beacon seen from afar, the disc where
// the trigger fires, the MapMarker of the minimap and the view) show while the step is the
// player's to do and go when it is over: while its own object is active (the volume it marks is
// live; a volume that retires or switches off takes its marker along), while the level is being
// played (neither complete nor lost) with its HUD up (not in the intro's tour, nor paused) and
// the player's own view drawn (no cut scene, shop counter or bought thing shown over it), and
// while the player gets about as the step's trigger
// wants: on foot for "HPlayer" and "Jani", at the wheel for "player", either way for "". With
// `follow` set it stands where that object stands, every frame (the car waiting by its door);
// `alsoShows` is an object elsewhere that shows and goes with it (the arrow over that car), and
// goes when the marker does.
#pragma once

#include "platform/object.h"

#include <string>

namespace lifesim {

class GameManager;

class WayMarker : public Component {
    LIFESIM_COMPONENT(WayMarker)
public:
    std::string reachedBy;     // the tag the step's trigger reacts to; "" for any
    Ref<GameObject> follow;    // stands where this object stands; none: stays put
    Ref<GameObject> alsoShows; // shown and hidden with the marker's own parts; none: nothing else

    static bool knownTag(const std::string& tag) {
        return tag.empty() || tag == "HPlayer" || tag == "Jani" || tag == "player";
    }

    static void describe(Describe<WayMarker>& d) {
        d.field("reachedBy", &WayMarker::reachedBy)
            .field("follow", &WayMarker::follow)
            .field("alsoShows", &WayMarker::alsoShows);
        d.check([](const WayMarker& m) -> Status {
            if (!knownTag(m.reachedBy))
                return fail(
                    "reachedBy: expected \"HPlayer\", \"Jani\", \"player\" or \"\", not \"" +
                    m.reachedBy + "\"");
            return {};
        });
    }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onLateUpdate() override;

private:
    // Whether the step is the player's to do now.
    bool current() const;
    // Whether a view of the level's own is drawn over the player's walking or car camera.
    bool levelViewShown(const GameManager& manager) const;
    void show(bool on);

    bool applied_ = false; // the children have been set since the marker was enabled
    bool shown_ = false;
};

} // namespace lifesim
