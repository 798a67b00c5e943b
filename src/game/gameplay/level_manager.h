// The level loader of the gameplay scene. Every level is an inactive root object of the scene; on
// its first frame the loader activates the root of the stored level (or of testLevelNum in test
// mode, which also stores that level) and can first move the player to that level's spawn point.
// Only that root is activated and nothing is deactivated, so every level root must be inactive in
// the scene. Activating the root brings the level's own set-up to life (PlayerSpawnerCar,
// ThingsToHide and the missions).
//
// A level without an entry in Levels, or, when the player is respawned, in playerSpawns, stops the
// loading there with an error line: no level is activated and no "level" line is written.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class LevelManager : public Component {
    LIFESIM_COMPONENT(LevelManager)
public:
    std::vector<Ref<GameObject>> Levels;         // level roots in level order: entry n-1 is level n
    Ref<GameObject> Player;                      // moved to the level's spawn point
    std::vector<Ref<GameObject>> PlayerObjStore; // no operation reads it
    bool respawnPlayer = false;
    std::vector<Ref<GameObject>> playerSpawns; // spawn points in level order

private:
    int curLevel = 0; // the level being loaded

public:
    bool testLevel = false; // development switch: load testLevelNum instead of the stored level
    int testLevelNum = 1;

    // The number of levels, as the level-complete and next-level rules count them.
    int levelCount() const { return static_cast<int>(Levels.size()); }

    static void describe(Describe<LevelManager>& d) {
        d.field("Levels", &LevelManager::Levels)
            .field("Player", &LevelManager::Player)
            .field("PlayerObjStore", &LevelManager::PlayerObjStore)
            .field("respawnPlayer", &LevelManager::respawnPlayer)
            .field("playerSpawns", &LevelManager::playerSpawns)
            .field("testLevel", &LevelManager::testLevel)
            .field("testLevelNum", &LevelManager::testLevelNum);
    }

protected:
    void onFirstFrame() override;

private:
    // Entry curLevel-1 of a per-level list, or null with an error line naming the list.
    GameObject* levelEntry(const std::vector<Ref<GameObject>>& list, const char* listName) const;
};

} // namespace lifesim
