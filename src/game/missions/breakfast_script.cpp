/*
 * A tap starts two tweens on the food button, and the end of its flight leads to the arrival step,
 * which unlocks the next button, shows the effect and the dish, and starts the short sequence that
 * puts the effect out. The level's ending is a separate sequence with its own waits, started by
 * LevelEndFunction and not by the last arrival.
 */
#include "game/missions/breakfast_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/texts.h"
#include "platform/tween.h"
#include "platform/ui/button.h"

#include <string>

namespace lifesim {

void Breakfast_script::ButtonToMoveObj(int i) {
    Pr_Str = engine().randomRange(0, 2);
    GameObject* food = entryAt(*this, BreakFastButtons, i, "BreakFastButtons");
    if (!food) return;
    // Checked before either tween starts, so a food without a target neither shrinks nor moves.
    if (i >= static_cast<int>(Target_pos.size())) {
        logError("has no entry " + std::to_string(i) + " in Target_pos (it has " +
                 std::to_string(Target_pos.size()) + ")");
        return;
    }
    // The arrival hangs on the 1 s move, not on this 2 s shrink, so the button is still shrinking
    // when the dish appears.
    engine().tweens().scale(food->transform(), 0, 2);
    engine()
        .tweens()
        .localMove(food->transform(), Target_pos[static_cast<size_t>(i)], 1, false)
        .onComplete(*this, [this, i] { arrived(i); });
}

void Breakfast_script::arrived(int i) {
    log("Food served " + std::to_string(i));
    // The list has to reach one entry past the food that arrives, since everything below depends
    // on that entry. With 4 entries, food 2 unlocks entry 3, while an arrival with i = 3 finds no
    // entry 4 and ends here without effect or dish.
    GameObject* next = entryAt(*this, BreakFastButtons, i + 1, "BreakFastButtons");
    if (!next) return;
    Button* button = componentOn<Button>(*this, *next, "BreakFastButtons");
    if (!button) return;
    button->interactable = true;
    GameObject* effect = entryAt(*this, Particles, Pr_Str, "Particles");
    if (!effect) return;
    effect->setActive(true);
    if (i < static_cast<int>(BreakFast_Ready.size())) {
        GameObject* dish = entryAt(*this, BreakFast_Ready, i, "BreakFast_Ready");
        if (!dish) return;
        dish->setActive(true);
        startSequence("DelyInParticle");
    }
}

Sequence Breakfast_script::DelyInParticle() {
    co_await WaitForSeconds{0.5};
    GameObject* effect = entryAt(*this, Particles, Pr_Str, "Particles"); // the latest tap's effect
    if (!effect) co_return;
    effect->setActive(false);
}

void Breakfast_script::LevelEndFunction() {
    startSequence("DelayInLeveComplete");
}

Sequence Breakfast_script::DelayInLeveComplete() {
    co_await WaitForSeconds{1.5};
    if (!require(BreakFast_Panel, "BreakFast_Panel")) co_return;
    BreakFast_Panel->alpha = 0; // invisible, still active
    if (!require(FoodRemarks_text, "FoodRemarks_text")) co_return;
    GameObject* remarkBox = labelBox(*this, *FoodRemarks_text, "FoodRemarks_text");
    if (!remarkBox) co_return;
    remarkBox->setActive(true);
    FoodRemarks_text->text = engine().texts().text("food.yummy");
    co_await WaitForSeconds{1.5};

    // The remark has had its 1.5 s by now. If the fade can't start, the level isn't completed.
    if (!fadeScreen(*this, 1)) co_return;
    co_await WaitForSeconds{0.8};

    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
}

} // namespace lifesim
