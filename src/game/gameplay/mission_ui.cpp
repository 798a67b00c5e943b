#include "game/gameplay/mission_ui.h"

#include "game/progress/preferences.h"
#include "platform/utf8.h"

#include <cstddef>
#include <string>

namespace lifesim {

void MissionUI::onFirstFrame() {
    startSequence("PlayText");
    if (!require(panelMission, "panelMission")) return;
    panelMission->setActive(true);
    if (!require(PauseButton, "PauseButton")) return;
    PauseButton->setActive(false);
}

Sequence MissionUI::PlayText() {
    // The level is read once: a later change does not affect the text under way.
    const int level = Preferences::Instance()->Level();
    if (level < 1 || level > static_cast<int>(missions.size())) {
        logError("has no mission text for level " + std::to_string(level) + " (missions holds " +
                 std::to_string(missions.size()) + ")");
        co_return;
    }
    const std::string text = missions[static_cast<std::size_t>(level - 1)];
    if (text.empty()) co_return;
    if (!require(txtMission, "txtMission")) co_return;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = utf8CharacterLength(text, at); // never half a character
        txtMission->text += text.substr(at, length);
        at += length;
        co_await WaitForSeconds{0.01};
    }
}

void MissionUI::btnCloseBriefing() {
    if (!require(panelMission, "panelMission")) return;
    panelMission->setActive(false);
    startSequence("DelayInPauseButton");
}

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
