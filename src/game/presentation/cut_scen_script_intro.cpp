/*
 * Each step of the tour leads to the next through SwitchCamera: the villa shot waits for its turn
 * to finish, then DelayInSwitchScen asks for step 2, which in the same way asks for step 1.
 * Captions type beside the camera as separate sequences. A skip press and the regular end both go
 * through SkipFunctionButton, whose ended_ flag bars later steps. A missing scene reference ends
 * the step that needs it.
 */
#include "game/presentation/cut_scen_script_intro.h"

#include "game/missions/mission_links.h"
#include "game/presentation/typing.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace lifesim {

void CutScenScriptIntro::onCreated() {
    if (!require(InstructionButton, "InstructionButton")) return;
    InstructionButton->setActive(false);
}

void CutScenScriptIntro::onFirstFrame() {
    if (!require(SkipButton, "SkipButton")) return;
    SkipButton->setActive(true);
    setHudAlpha(0); // the canvases stay active
    SwitchCamera(0);
}

void CutScenScriptIntro::SwitchCamera(int pos) {
    if (ended_) return; // the tour has ended for good
    switch (pos) {
    case 0: startSequence(villaShot(), "villaShot"); break;
    case 2: sleepingBoyShot(); break;
    case 1: closingFade(); break;
    default: break;
    }
}

Sequence CutScenScriptIntro::villaShot() {
    if (!placeCamera(0)) co_return;
    GameObject* box = captionBox();
    if (!box) co_return;
    box->setActive(true);
    startSequence(PlayText("This is your Villa You can Live here"), "PlayText");
    // The move runs beside the turn and both last 3 s, so waiting for the turn covers the move as
    // well. Step 2 then comes at about 3 + 2.5 = 5.5 s.
    engine().tweens().localMove(Cam->transform(), Pos1, 3, false);
    co_await WaitForTween{engine().tweens().localRotate(Cam->transform(), Rot1, 3)};

    if (ended_) co_return; // a skip starts nothing more
    if (!require(Fade, "Fade")) co_return;
    Fade->setActive(false);
    startSequence(DelayInSwitchScen(2), "DelayInSwitchScen");
}

void CutScenScriptIntro::sleepingBoyShot() {
    if (!require(Fade, "Fade")) return;
    Fade->setActive(true);
    if (!require(txtMission, "txtMission")) return;
    // Typing appends, so the villa caption has to be cleared first. Its 36 characters need at
    // least 36 x 0.01 = 0.36 s and are normally complete by now.
    txtMission->text = "";
    startSequence(PlayText("Wake up and collect news paper from your door step"), "PlayText");
    if (!placeCamera(1)) return;
    if (!require(SleepingBoyAnm, "SleepingBoyAnm")) return;
    SleepingBoyAnm->setEnabled(true);
    startSequence(DelayInSwitchScen(1), "DelayInSwitchScen");
    Fade->setActive(false);
}

void CutScenScriptIntro::closingFade() {
    if (!fadeScreen(*this, 1)) return;
    // Started by the name that describe registers, so the two strings must agree.
    startSequence("camSetFalse");
}

Sequence CutScenScriptIntro::camSetFalse() {
    co_await WaitForSeconds{0.8};
    if (!require(Cam, "Cam")) co_return;
    Cam->setActive(false);
    SkipFunctionButton();
}

Sequence CutScenScriptIntro::DelayInSwitchScen(int a) {
    co_await WaitForSeconds{2.5};
    SwitchCamera(a);
}

Sequence CutScenScriptIntro::PlayText(std::string missions) {
    co_await typeText(*this, txtMission, std::move(missions), 0.01, "txtMission");
}

void CutScenScriptIntro::SkipFunctionButton() {
    // Set before the checks below, so the tour cannot continue even when a missing reference cuts
    // this method short.
    ended_ = true;
    if (!require(Cam, "Cam")) return;
    Cam->setActive(false);
    GameObject* box = captionBox();
    if (!box) return;
    box->setActive(false);
    if (!require(Fade, "Fade")) return;
    Fade->setActive(true);
    setHudAlpha(1);
    Fade->setActive(false);
    if (!require(InstructionButton, "InstructionButton")) return;
    InstructionButton->setActive(true);
    // Both are stopped under the names given to startSequence. villaShot is not stopped here: it
    // checks ended_ itself after its turn.
    stopSequence("DelayInSwitchScen");
    stopSequence("PlayText"); // no caption goes on typing behind the HUD
    if (!require(ScriptObj, "ScriptObj")) return;
    ScriptObj->setActive(false);
    if (!require(SkipButton, "SkipButton")) return;
    SkipButton->setActive(false);
}

bool CutScenScriptIntro::placeCamera(size_t index) {
    if (!require(Cam, "Cam")) return false;
    GameObject* mark =
        entryAt(*this, CameraInitialPositions, static_cast<int>(index), "CameraInitialPositions");
    if (!mark) return false;
    Cam->transform().setPosition(mark->transform().position());
    Cam->transform().setRotation(mark->transform().rotation());
    return true;
}

void CutScenScriptIntro::setHudAlpha(float alpha) {
    for (size_t n = 0; n < MainCanvas.size(); ++n) {
        CanvasGroup* canvas = entryAt(*this, MainCanvas, static_cast<int>(n), "MainCanvas");
        // An empty entry ends the loop and leaves the canvases after it at their old alpha.
        if (!canvas) return;
        canvas->alpha = alpha;
    }
}

GameObject* CutScenScriptIntro::captionBox() {
    if (!require(txtMission, "txtMission")) return nullptr;
    return labelBox(*this, *txtMission, "txtMission");
}

} // namespace lifesim
