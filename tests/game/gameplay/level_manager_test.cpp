// LevelManager, PlayerSpawnerCar and ThingsToHide: which level root comes to life, where the player
// starts, the three character set-ups and a level's own hiding and showing.
#include "engine/probe.h"
#include "gameplay_world.h"
#include "platform/free_look_camera.h"
#include "platform/minimap.h"

namespace lifesim::test {
namespace {

// Five levels: 1 walks, 2 parks the car, 3 shows the groom, 4 and 5 hide and show things.
// `loader` adds fields to the level loader.
constexpr const char* kRespawn =
    R"(, "respawnPlayer": true, "playerSpawns": ["S1", "S2", "S3", "S4", "S5"])";

// The loader text is pasted in behind the last field of the LevelManager component, so it must
// start with a comma. Spawn Sn stands at x = n with a yaw of 10n degrees, and the player starts at
// (9, 9, 9), which no spawn shares, so its position tells which entry was used.
std::string scene(const std::string& loader) {
    return R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager",
     "Levels": ["L1", "L2", "L3", "L4", "L5"], "Player": "Player")" +
           loader + R"(}]},
  {"name": "Player", "position": [9, 9, 9]},
  {"name": "S1", "position": [1, 0, 0], "rotation": [0, 10, 0]},
  {"name": "S2", "position": [2, 0, 0], "rotation": [0, 20, 0]},
  {"name": "S3", "position": [3, 0, 0], "rotation": [0, 30, 0]},
  {"name": "S4", "position": [4, 0, 0], "rotation": [0, 40, 0]},
  {"name": "S5", "position": [5, 0, 0], "rotation": [0, 50, 0]},
  {"name": "Rig", "components": [{"type": "FreeLookCamera"}]},
  {"name": "MiniMap", "components": [{"type": "Minimap", "target": "Player"}]},
  {"name": "Walker"}, {"name": "OtherWalker"}, {"name": "Groom", "active": false},
  {"name": "Car", "position": [0, 0, -3]},
  {"name": "CarStart", "position": [7, 0, 7], "rotation": [0, 90, 0]},
  {"name": "Ship"},
  {"name": "Hidden1", "components": [{"type": "Probe", "label": "hidden1"}]},
  {"name": "Hidden2"}, {"name": "Shown", "active": false},
  {"name": "HUD", "components": [{"type": "Probe", "label": "hud"}]},
  {"name": "L1", "active": false, "components": [{"type": "PlayerSpawnerCar",
     "ControllerToShow": "Walker", "HideController": "OtherWalker", "FreeLookCam": "Rig",
     "Car": "Car", "TransformObj": "CarStart", "Groom": "Groom"}]},
  {"name": "L2", "active": false, "components": [{"type": "PlayerSpawnerCar",
     "ControllerToShow": "Walker", "HideController": "OtherWalker", "FreeLookCam": "Rig",
     "Car": "Car", "TransformObj": "CarStart", "Groom": "Groom", "IsCar": true}]},
  {"name": "L3", "active": false, "components": [{"type": "PlayerSpawnerCar",
     "ControllerToShow": "Walker", "HideController": "OtherWalker", "FreeLookCam": "Rig",
     "Car": "Car", "TransformObj": "CarStart", "Groom": "Groom", "If_Hide": true}]},
  {"name": "L4", "active": false, "components": [{"type": "ThingsToHide",
     "HideObj": ["Hidden1", "Hidden2"], "ShowObj": ["Shown"], "IsThingsToActive": true,
     "ShipObj": "Ship", "mapObj": "MiniMap", "Level6": true, "HCanvas": "HUD"}]},
  {"name": "L5", "active": false, "components": [{"type": "ThingsToHide",
     "HideObj": ["Hidden1"], "ShowObj": ["Shown"], "ShipObj": "Ship", "mapObj": "MiniMap"}]}
]})";
}

const char* kLevelRoots[] = {"L1", "L2", "L3", "L4", "L5"};

// Stores the progress, loads the scene and runs one frame, by which time the loader has chosen a
// level and that level's own components have had their first frame.
struct Loaded : GameplayWorld {
    explicit Loaded(std::map<std::string, int> prefs, const std::string& loader = kRespawn)
        : GameplayWorld(scene(loader), std::move(prefs)) {
        frames(1);
    }
    // Returns all the active roots in level order instead of checking a single one, so a
    // comparison also fails when a second root has come on by mistake.
    std::vector<std::string> activeRoots() {
        std::vector<std::string> names;
        for (const char* root : kLevelRoots)
            if (active(root)) names.push_back(root);
        return names;
    }
    Vec3 position(const std::string& path) { return object(path).transform().position(); }
    float yaw(const std::string& path) { return object(path).transform().eulerAngles().y; }
};

TEST(LevelManager, ActivatesOnlyTheStoredLevelAndPutsThePlayerAtItsSpawn) {
    // The first and the last level are the ends of both lists. Levels count from 1 and list
    // entries from 0, so an index that is off by one would pick a neighbour or no entry at all:
    // level 5 must give L5, x = 5 and a yaw of 50.
    for (int stored : {1, 5}) {
        SCOPED_TRACE(stored);
        Loaded level({{"level", stored}});
        std::string root = "L" + std::to_string(stored);
        EXPECT_EQ(level.activeRoots(), std::vector<std::string>{root});
        EXPECT_EQ(level.position("Player"), level.position("S" + std::to_string(stored)));
        EXPECT_NEAR(level.yaw("Player"), 10.0f * stored, 1e-3);
        EXPECT_TRUE(level.logged("level " + std::to_string(stored)));
    }
}

TEST(LevelManager, TestModeLoadsAndStoresItsLevel) {
    // The store says 2 and the test field says 4, so the result shows that the field wins and that
    // the stored level is overwritten with it.
    Loaded level({{"level", 2}},
                 std::string(kRespawn) + R"(, "testLevel": true, "testLevelNum": 4)");
    EXPECT_EQ(level.activeRoots(), std::vector<std::string>{"L4"});
    EXPECT_EQ(level.pref("level"), 4);
    EXPECT_TRUE(level.logged("level 4"));
}

TEST(LevelManager, WithoutRespawnThePlayerStaysWhereTheSceneHasIt) {
    // This loader text replaces kRespawn as a whole, so there is no spawn list either. The level
    // must still be activated without one.
    Loaded level({{"level", 2}}, R"(, "respawnPlayer": false)");
    EXPECT_EQ(level.position("Player"), (Vec3{9, 9, 9}));
    EXPECT_EQ(level.activeRoots(), std::vector<std::string>{"L2"});
}

TEST(LevelManager, ALevelWithoutItsEntriesLoadsNothingAndSaysWhy) {
    struct Case {
        int stored;
        std::string loader;
        std::string line;
    };
    // Level 0 is missing from both lists, and the line names playerSpawns, so with respawn on that
    // list is checked first. Level 6 with respawn off gets as far as Levels. Level 3 has its root
    // but only two spawns, and no root may come on, so the check has to precede the activation.
    for (const Case& c :
         {Case{0, kRespawn,
               "error: LevelManager on LevelManager: playerSpawns has no entry for level 0 "
               "(it holds 5), so no level is loaded"},
          Case{6, R"(, "respawnPlayer": false)",
               "error: LevelManager on LevelManager: Levels has no entry for level 6 (it holds "
               "5), so no level is loaded"},
          Case{3, R"(, "respawnPlayer": true, "playerSpawns": ["S1", "S2"])",
               "error: LevelManager on LevelManager: playerSpawns has no entry for level 3 (it "
               "holds 2), so no level is loaded"}}) {
        SCOPED_TRACE(c.stored);
        Loaded level({{"level", c.stored}}, c.loader);
        EXPECT_EQ(level.activeRoots(), std::vector<std::string>{});
        EXPECT_TRUE(level.logged(c.line));
        // The plain "level n" line stands for a level that was really loaded, so it must be absent
        // next to the error.
        EXPECT_FALSE(level.logged("level " + std::to_string(c.stored)));
    }
}

TEST(PlayerSpawnerCar, SetsUpOneOfThreeWaysToPlay) {
    // For each level: the characters that must be visible and hidden, the one the camera follows,
    // and where the car must stand.
    struct Case {
        int level;
        std::vector<std::string> shown, hidden;
        std::string cameraOn;
        Vec3 car;
    };
    // Level 1 sets neither flag: the walker plays and the car keeps its scene position. Level 2
    // sets IsCar, which moves the car to CarStart at (7, 0, 7). Level 3 sets If_Hide, which shows
    // the groom in place of the walker and leaves the car alone.
    for (const Case& c : {Case{1, {"Walker"}, {"OtherWalker", "Groom"}, "Walker", {0, 0, -3}},
                          Case{2, {"Walker"}, {"OtherWalker", "Groom"}, "Walker", {7, 0, 7}},
                          Case{3, {"Groom"}, {"Walker", "OtherWalker"}, "Groom", {0, 0, -3}}}) {
        SCOPED_TRACE(c.level);
        Loaded level({{"level", c.level}});
        // This holds for level 3 as well: the manager's player is the walker even when he is
        // hidden and the camera follows the groom.
        EXPECT_EQ(level.component<GameManager>("GameManager").PlayerObj, &level.object("Walker"));
        for (const std::string& name : c.shown) EXPECT_TRUE(level.active(name)) << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(level.active(name)) << name;
        EXPECT_EQ(level.component<FreeLookCamera>("Rig").target(),
                  &level.object(c.cameraOn).transform());
        EXPECT_EQ(level.position("Car"), c.car);
        // Only level 2 turns the car, taking the 90 degrees of CarStart along with its position.
        if (c.level == 2) {
            EXPECT_NEAR(level.yaw("Car"), 90, 1e-3);
        }
    }
}

TEST(ThingsToHide, HidesAndShowsTheLevelsThingsAndRetargetsTheMinimap) {
    // The journal outlives a single world, so entries left by earlier tests have to go before this
    // scene is loaded.
    journal().clear();
    Loaded level({{"level", 4}});
    EXPECT_FALSE(level.active("Hidden1"));
    EXPECT_FALSE(level.active("Hidden2"));
    EXPECT_TRUE(level.active("Shown"));
    EXPECT_EQ(level.component<Minimap>("MiniMap").target, &level.object("Ship"));
    // The HUD went off and on while the level root was being activated, before the level's first
    // frame hid anything.
    std::vector<std::string> order;
    // Keeps the entries of frame 1 and drops the per-frame updates. Searching for "@1" would also
    // match frame 10 and later, but only one frame has been run here.
    for (const std::string& entry : journal())
        if (entry.find("update") == std::string::npos && entry.find("@1") != std::string::npos)
            order.push_back(entry);
    // The order is the point: hidden1 still gets its own first frame and is disabled after it, so
    // an object that a level hides has already run its start-up code once.
    EXPECT_EQ(order,
              (std::vector<std::string>{"hud disabled @1", "hud enabled @1", "hidden1 first @1",
                                        "hud first @1", "hidden1 disabled @1"}));

    // Level 5 lists only Hidden1 to hide and sets neither of level 4's flags. Its ShowObj and
    // ShipObj are filled in all the same, and both must be ignored: Shown stays off and the
    // minimap keeps following the player.
    Loaded hideOnly({{"level", 5}});
    EXPECT_FALSE(hideOnly.active("Hidden1"));
    EXPECT_TRUE(hideOnly.active("Hidden2"));
    EXPECT_FALSE(hideOnly.active("Shown"));
    EXPECT_EQ(hideOnly.component<Minimap>("MiniMap").target, &hideOnly.object("Player"));
}

} // namespace
} // namespace lifesim::test
