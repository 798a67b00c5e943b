/*
 * Types the current level's briefing while buttons open and close its panel. The typing and the
 * delayed reveal of the pause button are sequences started by name, so those strings must match
 * the operations registered in describe.
 */
#include "game/gameplay/mission_ui.h"

#include "game/presentation/typing.h"
#include "game/progress/preferences.h"

#include <cstddef>
#include <string>

namespace lifesim {

void MissionUI::onFirstFrame() {
    // Typing is started ahead of the reference checks, so an unset panel or pause button does not
    // prevent it.
    startSequence("PlayText");
    if (!require(panelMission, "panelMission")) return;
    panelMission->setActive(true);
    if (!require(PauseButton, "PauseButton")) return;
    PauseButton->setActive(false);
}

Sequence MissionUI::PlayText() {
    // The level is read once: a later change does not affect the text under way.
    const int level = Preferences::Instance()->Level();
    // With five missions, level 5 reads entry 4, while levels 0 and 6 end here with an error line.
    if (level < 1 || level > static_cast<int>(missions.size())) {
        logError("has no mission text for level " + std::to_string(level) + " (missions holds " +
                 std::to_string(missions.size()) + ")");
        co_return;
    }
    const std::string text = missions[static_cast<std::size_t>(level - 1)];
    if (text.empty()) co_return;
    co_await typeText(*this, txtMission, text, 0.01, "txtMission");
}

void MissionUI::btnCloseBriefing() {
    if (!require(panelMission, "panelMission")) return;
    panelMission->setActive(false);
    startSequence("DelayInPauseButton");
}

// Only the panel changes: the typing is not restarted, and a reveal already started by a close is
// not cancelled.
void MissionUI::btnOpenBriefing() {
    if (!require(panelMission, "panelMission")) return;
    panelMission->setActive(true);
}

Sequence MissionUI::DelayInPauseButton() {
    co_await WaitForSeconds{1};
    if (!require(PauseButton, "PauseButton")) co_return;
    PauseButton->setActive(true);
}

} // namespace lifesim
