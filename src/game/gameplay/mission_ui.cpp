#include "game/gameplay/mission_ui.h"

#include "game/progress/preferences.h"

#include <cstddef>
#include <string_view>

namespace lifesim {

namespace {
// The length in bytes of the UTF-8 character that starts at `at`, so that the label never shows
// half of one. A malformed sequence ends at the first byte that cannot continue it.
std::size_t characterLength(std::string_view text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = lead < 0xC0   ? 1
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF8 ? 4
                                         : 1;
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}
} // namespace

void MissionUI::onFirstFrame() {
    startSequence("PlayText");
    if (unset(panelMission, "panelMission")) return;
    panelMission->setActive(true);
    if (unset(PauseButton, "PauseButton")) return;
    PauseButton->setActive(false);
}

Sequence MissionUI::PlayText() {
    // The level is read once: a later change does not affect the text under way.
    const int level = Preferences::Instance()->Level();
    if (level < 1 || level > static_cast<int>(missions.size())) {
        log("error: MissionUI on " + gameObject().path() + " has no mission text for level " +
            std::to_string(level) + " (missions holds " + std::to_string(missions.size()) + ")");
        co_return;
    }
    const std::string text = missions[static_cast<std::size_t>(level - 1)];
    if (text.empty()) co_return;
    if (unset(txtMission, "txtMission")) co_return;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = characterLength(text, at);
        txtMission->text += text.substr(at, length);
        at += length;
        co_await WaitForSeconds{0.01};
    }
}

void MissionUI::btnCloseBriefing() {
    if (unset(panelMission, "panelMission")) return;
    panelMission->setActive(false);
    startSequence("DelayInPauseButton");
}

void MissionUI::btnOpenBriefing() {
    if (unset(panelMission, "panelMission")) return;
    panelMission->setActive(true);
}

Sequence MissionUI::DelayInPauseButton() {
    co_await WaitForSeconds{1};
    if (unset(PauseButton, "PauseButton")) co_return;
    PauseButton->setActive(true);
}

bool MissionUI::unset(const void* reference, const char* field) const {
    if (reference) return false;
    log("error: MissionUI on " + gameObject().path() + " has no " + field + " set");
    return true;
}

} // namespace lifesim
