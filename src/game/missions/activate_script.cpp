/*
 * Two strands run here without waiting for each other: a timed sequence begun on the first frame,
 * which ends by completing the level, and the operations that turn the hand and set the onlookers
 * clapping. A missing link ends its strand at that point: what was done before stays done, and
 * nothing after it happens, the level's completion included.
 */
#include "game/missions/activate_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/tween.h"

#include <string>

namespace lifesim {

void Activate_Script::onFirstFrame() {
    if (!require(Resturnt_Pepl, "Resturnt_Pepl")) return;
    Resturnt_Pepl->setActive(false);
    if (!fadeScreen(*this, 1)) return;
    startSequence("Start_Anm");
}

Sequence Activate_Script::Start_Anm() {
    co_await WaitForSeconds{0.5};
    if (!require(Ins_Text, "Ins_Text")) co_return;
    GameObject* messageBox = labelBox(*this, *Ins_Text, "Ins_Text");
    if (!messageBox) co_return;
    messageBox->setActive(true);
    Ins_Text->text = engine().texts().text("proposal.going");
    co_await WaitForSeconds{1};

    // Looked up only now, so without an animator the message still appears but the level is not
    // completed.
    Animator* animator = ownAnimator();
    if (!animator) co_return;
    animator->setBool("TRU", true);
    co_await WaitForSeconds{5};

    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
}

void Activate_Script::AnmF() {
    Animator* animator = ownAnimator();
    if (!animator) return;
    animator->setEnabled(false); // it stops driving the character
    if (!require(Hande, "Hande")) return;
    startSequence(turnHand(), "turnHand");
}

Sequence Activate_Script::turnHand() {
    // The partner is looked at only after the turn has ended, so a missing Anm still leaves the
    // hand in its final pose.
    co_await WaitForTween{engine().tweens().localRotate(Hande->transform(), Ro_pos, 1)};
    if (!require(Anm, "Anm")) co_return;
    Anm->setBool("Happy", true);
}

void Activate_Script::Animation_To_Load() {
    for (size_t n = 0; n < _anmimator.size(); ++n) {
        GameObject* onlooker = entryAt(*this, _anmimator, static_cast<int>(n), "_anmimator");
        // The first onlooker that can't be found ends the loop: with entry 1 of 3 missing, entry 0
        // claps and entry 2 does not.
        if (!onlooker) return;
        Animator* animator = componentOn<Animator>(*this, *onlooker, "_anmimator");
        if (!animator) return;
        animator->setBool("Clap", true);
    }
}

Animator* Activate_Script::ownAnimator() const {
    return componentOn<Animator>(*this, gameObject(), "its own object");
}

} // namespace lifesim
