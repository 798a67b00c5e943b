#include "game/missions/dialog_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/tween.h"

#include <string>

namespace lifesim {

void Dialog_Script::onFirstFrame() {
    if (!fadeScreen(*this, 0.5f)) return;
    if (!require(Diloug_Text, "Diloug_Text")) return;
    GameObject* speechBox = labelBox(*this, *Diloug_Text, "Diloug_Text");
    if (!speechBox) return;
    speechBox->setActive(true);
    if (!require(NextButton, "NextButton")) return;
    NextButton->setActive(true);
    Diloug_Text->text = engine().texts().text("shop.hello");
}

void Dialog_Script::DialogNext_Function() {
    const int lines = static_cast<int>(Dialogs.size());
    // lines is a signed int, so an empty list gives 0 > -1 and the first press just hides the
    // button.
    if (I > lines - 1) { // every line has been shown
        if (!require(NextButton, "NextButton")) return;
        NextButton->setActive(false);
        log("Incress");
        return;
    }
    if (I < 0) {
        logError("has no line " + std::to_string(I) + " to show (I counts from 0)");
        return;
    }
    log("Length" + std::to_string(lines));
    if (!say(Dialogs[static_cast<size_t>(I)])) return;
    ++I;
}

void Dialog_Script::Came_rotation() {
    log("I value" + std::to_string(I));
    if (I > 3) {
        log("panel open for purchasing Flowers");
        if (!require(Flower_panel, "Flower_panel")) return;
        Flower_panel->setActive(true);
        return;
    }
    if (!require(CameraObj, "CameraObj")) return;
    engine().tweens().localRotate(CameraObj->transform(), Isnutral ? one : two, 1);
    Isnutral = !Isnutral;
    if (I == 3) I = 4; // line 3 is never shown
}

void Dialog_Script::Purchase_Flower() {
    if (!fadeScreen(*this, 1)) return;
    if (!say(engine().texts().text("shop.flower.thenRing"))) return;
    startSequence("DelayInTextOff");
}

Sequence Dialog_Script::DelayInTextOff() {
    co_await WaitForSeconds{1};
    if (!require(Diloug_Text, "Diloug_Text")) co_return;
    // Hides the label's own object, whereas say switches on its parent box.
    Diloug_Text->gameObject().setActive(false);
    co_await WaitForSeconds{0.2};
    gameObject().setActive(false); // the flower shop's conversation is over for good
}

void Dialog_Script::Purchase_Ring() {
    if (!fadeScreen(*this, 1)) return;
    if (!say(engine().texts().text("shop.ring.done"))) return;
    startSequence("delay_levelComp");
}

Sequence Dialog_Script::delay_levelComp() {
    co_await WaitForSeconds{2};
    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
}

void Dialog_Script::GameComplete_Function() {}

bool Dialog_Script::say(std::string line) {
    if (!require(Diloug_Text, "Diloug_Text")) return false;
    GameObject* speechBox = labelBox(*this, *Diloug_Text, "Diloug_Text");
    if (!speechBox) return false;
    speechBox->setActive(true);
    Diloug_Text->text = std::move(line);
    return true;
}

} // namespace lifesim
