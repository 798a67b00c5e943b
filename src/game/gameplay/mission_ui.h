// The mission briefing. On its first frame it opens the briefing panel, hides the HUD's pause
// button and types the current level's mission text into the label, one character after another:
// each character is appended, then the briefing waits 0.01 s of scaled time, so the text grows by
// at most one character a frame and stands still while the game is paused. The label is not
// cleared first: what it holds from scene data stays in front of the text.
//
// Closing the panel reveals the pause button 1 s later (every close, counted in scaled time);
// reopening shows the text as far as it has got. The typing and the reveal run on this
// component's object, which therefore must be neither the panel nor inside it. The briefing never
// touches the time scale: the level runs behind the panel.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class MissionUI : public Component {
    LIFESIM_COMPONENT(MissionUI)
public:
    Ref<Text> txtMission;              // receives the typed mission text
    Ref<GameObject> panelMission;      // the briefing panel
    std::vector<std::string> missions; // one per level: entry n-1 is level n's
    Ref<GameObject> PauseButton;       // the HUD's pause button

    void btnCloseBriefing();
    void btnOpenBriefing();
    Sequence PlayText();
    Sequence DelayInPauseButton();

    static void describe(Describe<MissionUI>& d) {
        d.field("txtMission", &MissionUI::txtMission)
            .field("panelMission", &MissionUI::panelMission)
            .text("missions", &MissionUI::missions)
            .field("PauseButton", &MissionUI::PauseButton);
        d.op("btnCloseBriefing", &MissionUI::btnCloseBriefing)
            .op("btnOpenBriefing", &MissionUI::btnOpenBriefing)
            .op("PlayText", &MissionUI::PlayText)
            .op("DelayInPauseButton", &MissionUI::DelayInPauseButton);
    }

protected:
    void onFirstFrame() override;
};

} // namespace lifesim
