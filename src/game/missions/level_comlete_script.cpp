/*
 * Runs one sequence from the first frame that shows the message, waits, then looks the gameplay
 * manager up a second time before completing the level.
 */
#include "game/missions/level_comlete_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"

namespace lifesim {

void levelComleteScript::onFirstFrame() {
    startSequence("delayInAnm");
}

Sequence levelComleteScript::delayInAnm() {
    GameManager* manager = gameManager(*this);
    if (!manager) co_return;
    manager->ShowInstruction(Ins_str);
    co_await WaitForSeconds{6};

    if ((manager = gameManager(*this))) manager->LevelComplete(); // the scene may have gone
}

} // namespace lifesim
