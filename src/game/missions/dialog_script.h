// A shop conversation and the purchase after it. On the shop object's first activation the screen
// fades, the speech box greets "Hellow Sir" and the next button shows. The next button runs
// DialogNext_Function, then Came_rotation: each press shows the next line and turns the shop
// camera to the other of its two angles; once the lines are done the press hides the next button
// and opens the purchase panel.
//
// The line counter I jumps from 3 to 4 in Came_rotation: with three lines the press after the
// third both hides the next button and opens the panel; with more, line 3 is never shown, and with
// five or more the panel opens while lines are still being shown.
//
// The purchase buttons call Purchase_Flower (the player is sent on to the jewelry shop and the
// flower shop's object ends deactivated 1.2 s later) or Purchase_Ring (the level completes 2 s
// later). Nothing is stored.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class Dialog_Script : public Component {
    LIFESIM_COMPONENT(Dialog_Script)
public:
    std::vector<std::string> Dialogs; // the lines, in order
    Ref<Text> Diloug_Text;            // the speech label; its parent is the speech box
    int I = 0;                        // the next line to show
    Ref<GameObject> CameraObj;        // the shop camera, turned between one and two
    Ref<GameObject> NextButton;

private:
    bool Isnutral = true; // the next turn goes to `one`

public:
    Ref<GameObject> Flower_panel; // the purchase panel
    Vec3 one;                     // camera angles: local Euler angles in degrees
    Vec3 two;

    void DialogNext_Function();
    void Came_rotation();
    void Purchase_Flower();
    void Purchase_Ring();
    void GameComplete_Function();
    Sequence delay_levelComp();
    Sequence DelayInTextOff();

    static void describe(Describe<Dialog_Script>& d) {
        d.text("Dialogs", &Dialog_Script::Dialogs)
            .field("Diloug_Text", &Dialog_Script::Diloug_Text)
            .field("I", &Dialog_Script::I)
            .field("CameraObj", &Dialog_Script::CameraObj)
            .field("NextButton", &Dialog_Script::NextButton)
            .field("Flower_panel", &Dialog_Script::Flower_panel)
            .field("one", &Dialog_Script::one)
            .field("two", &Dialog_Script::two);
        d.op("DialogNext_Function", &Dialog_Script::DialogNext_Function)
            .op("Came_rotation", &Dialog_Script::Came_rotation)
            .op("Purchase_Flower", &Dialog_Script::Purchase_Flower)
            .op("Purchase_Ring", &Dialog_Script::Purchase_Ring)
            .op("GameComplete_Function", &Dialog_Script::GameComplete_Function)
            .op("delay_levelComp", &Dialog_Script::delay_levelComp)
            .op("DelayInTextOff", &Dialog_Script::DelayInTextOff);
    }

protected:
    void onFirstFrame() override;

private:
    // Opens the speech box and shows `line` in it; false when the label or its box is missing.
    [[nodiscard]] bool say(std::string line);
};

} // namespace lifesim
