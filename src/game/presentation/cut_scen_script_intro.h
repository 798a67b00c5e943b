// The camera tour that opens the first mission. The cutscene camera shows the villa with its
// caption while it travels to Pos1 and turns to Rot1 (3 s), then 2.5 s later cuts to the sleeping
// boy with the second caption, and 2.5 s after that fades the screen and hands over: 0.8 s into
// the fade the camera goes and the HUD comes back, as a skip press brings it back at once.
//
// The steps are numbered by the argument of SwitchCamera: 0 the villa shot, 2 the sleeping boy
// shot, 1 the closing fade, in that order. While the tour runs the HUD canvases are transparent
// (still active) and the skip button shows; the HUD's instruction button is hidden until the
// end. A skip ends the tour for good: no later step runs, neither one waiting in
// DelayInSwitchScen nor one the villa shot's turn would start when it completes, and no caption
// goes on typing. Every wait and camera move counts scaled time, so a pause holds the tour.
#pragma once

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class CutScenScriptIntro : public Component {
    LIFESIM_COMPONENT(CutScenScriptIntro)
public:
    Ref<GameObject> Cam;            // the cutscene camera
    Vec3 Pos1;                      // where the villa shot travels to (local position)
    Vec3 Rot1;                      // and turns to (local Euler angles, degrees)
    Vec3 Pos2, Rot2;                // read by nothing
    Ref<GameObject> CameraPosition; // read by nothing
    std::vector<Ref<GameObject>> CameraInitialPositions; // 0: the villa shot, 1: the sleeping boy
    Ref<GameObject> Fade;                                // an overlay switched during the tour
    std::vector<Ref<CanvasGroup>> MainCanvas;            // the HUD canvases
    Ref<Text> txtMission;                                // the caption; its parent is the box
    Ref<GameObject> SkipButton;
    Ref<GameObject> InstructionButton; // the HUD's, hidden until the tour ends
    Ref<GameObject> ScriptObj;         // the cutscene's object, deactivated at the end
    Ref<Animator> SleepingBoyAnm;      // enabled for the sleeping boy shot
    Ref<GameObject> PlayerCamera;      // read by nothing

    void SkipFunctionButton();
    void SwitchCamera(int pos);
    Sequence DelayInSwitchScen(int a);
    Sequence PlayText(std::string missions);
    Sequence camSetFalse();

    static void describe(Describe<CutScenScriptIntro>& d) {
        d.field("Cam", &CutScenScriptIntro::Cam)
            .field("Pos1", &CutScenScriptIntro::Pos1)
            .field("Rot1", &CutScenScriptIntro::Rot1)
            .field("Pos2", &CutScenScriptIntro::Pos2)
            .field("Rot2", &CutScenScriptIntro::Rot2)
            .field("CameraPosition", &CutScenScriptIntro::CameraPosition)
            .field("CameraInitialPositions", &CutScenScriptIntro::CameraInitialPositions)
            .field("Fade", &CutScenScriptIntro::Fade)
            .field("MainCanvas", &CutScenScriptIntro::MainCanvas)
            .field("txtMission", &CutScenScriptIntro::txtMission)
            .field("SkipButton", &CutScenScriptIntro::SkipButton)
            .field("InstructionButton", &CutScenScriptIntro::InstructionButton)
            .field("ScriptObj", &CutScenScriptIntro::ScriptObj)
            .field("SleepingBoyAnm", &CutScenScriptIntro::SleepingBoyAnm)
            .field("PlayerCamera", &CutScenScriptIntro::PlayerCamera);
        d.op("SkipFunctionButton", &CutScenScriptIntro::SkipFunctionButton)
            .op("SwitchCamera", &CutScenScriptIntro::SwitchCamera)
            .op("camSetFalse", &CutScenScriptIntro::camSetFalse);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    Sequence villaShot();   // step 0: ends when the camera's turn does
    void sleepingBoyShot(); // step 2
    void closingFade();     // step 1
    // Puts the camera at mark `index`'s world position and rotation; false when it cannot.
    [[nodiscard]] bool placeCamera(size_t index);
    void setHudAlpha(float alpha);
    GameObject* captionBox();

    bool ended_ = false; // skipped, or the tour has handed over
};

} // namespace lifesim
