/*
 * Turns the stored or test level number into one activated level root, optionally placing the
 * player first. Both list lookups go through levelEntry, which relies on curLevel having been set
 * beforehand.
 */
#include "game/gameplay/level_manager.h"

#include "game/progress/preferences.h"

#include <string>

namespace lifesim {

void LevelManager::onFirstFrame() {
    if (testLevel) {
        curLevel = testLevelNum;
        Preferences::Instance()->setLevel(testLevelNum);
    } else {
        curLevel = Preferences::Instance()->Level();
    }

    // The player moves before the root is activated, so the level comes to life with the player
    // already placed. A missing spawn point returns before the root lookup.
    if (Player && respawnPlayer) {
        GameObject* spawn = levelEntry(playerSpawns, "playerSpawns");
        if (!spawn) return;
        Player->transform().setPosition(spawn->transform().position());
        Player->transform().setRotation(spawn->transform().rotation());
    }

    GameObject* root = levelEntry(Levels, "Levels");
    if (!root) return;
    root->setActive(true);

    log("level " + std::to_string(Preferences::Instance()->Level()));
}

GameObject* LevelManager::levelEntry(const std::vector<Ref<GameObject>>& list,
                                     const char* listName) const {
    // Levels count from 1 and entries from 0: with three entries, level 3 reads entry 2, while
    // levels 0 and 4 yield null.
    bool inRange = curLevel >= 1 && curLevel <= static_cast<int>(list.size());
    GameObject* entry = inRange ? list[static_cast<size_t>(curLevel - 1)].get() : nullptr;
    if (!entry)
        logError(": " + std::string(listName) +
                 (inRange ? " has an empty entry" : " has no entry") + " for level " +
                 std::to_string(curLevel) + " (it holds " + std::to_string(list.size()) +
                 "), so no level is loaded");
    return entry;
}

} // namespace lifesim
