// The destination markers of the mission steps: each shows while its step is the player's to do
// (on foot, at the wheel or either way, as its trigger wants, with the HUD up and no cut scene
// over the player's view) and goes when the level ends; the car's marker goes where the car goes.
#include "cars_world.h"
#include "game/gameplay/way_marker.h"
#include "platform/ui/image.h"

namespace lifesim::test {
namespace {

std::string marker(const std::string& name, const std::string& reachedBy,
                   const std::string& follow = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "WayMarker", "reachedBy": ")" +
           reachedBy + R"(")" + (follow.empty() ? "" : R"(, "follow": ")" + follow + R"(")") +
           R"(}], "children": [{"name": "Beacon"}, {"name": "Disc"}]},)";
}

struct Markers : CarsWorld {
    Markers()
        : CarsWorld(marker("OnFoot", "HPlayer") + marker("Handover", "Jani") +
                    marker("ByCar", "player") + marker("Either", "") +
                    marker("ByTheCar", "HPlayer", "Car1/Exit")) {}
    // Which of the markers show, in the order above.
    std::vector<bool> shown() {
        std::vector<bool> on;
        for (const char* name : {"OnFoot", "Handover", "ByCar", "Either"})
            on.push_back(active(std::string(name) + "/Beacon") &&
                         active(std::string(name) + "/Disc"));
        return on;
    }
};

TEST(WayMarker, ShowsWhileItsStepIsThePlayersToDo) {
    Markers level;
    EXPECT_EQ(level.shown(), (std::vector<bool>{true, true, false, true})) << "on foot";

    level.getInto(1);
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{false, false, true, true})) << "at the wheel";
    EXPECT_FALSE(level.active("ByTheCar/Beacon"));

    EXPECT_TRUE(level.press("Canvas/Car/Leave"));
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{true, true, false, true})) << "out again";

    level.manager().LevelComplete();
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{false, false, false, false})) << "complete";
}

TEST(WayMarker, ALostLevelShowsNoWayNorATourOrAPause) {
    {
        Markers level;
        level.manager().GameOver();
        level.frames(1);
        EXPECT_EQ(level.shown(), (std::vector<bool>{false, false, false, false}));
    }
    Markers level;
    level.object("Canvas/GamePlay").setActive(false); // the HUD waits for the tour
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{false, false, false, false}));
    level.object("Canvas/GamePlay").setActive(true);
    auto& fade = level.object("Canvas/GamePlay").addComponent<CanvasGroup>();
    fade.alpha = 0; // the tour fades the HUD out
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{false, false, false, false}));
    fade.alpha = 1;
    level.frames(1);
    EXPECT_EQ(level.shown(), (std::vector<bool>{true, true, false, true}));
}

// A cut scene's camera drawn over the player's (the dinner, the plot bought, a shop's counter)
// puts the way away until it is gone: the step is not the player's while it plays.
TEST(WayMarker, ACutScenesViewPutsTheWayAway) {
    CarsWorld level(marker("OnFoot", "HPlayer") + marker("Either", "") +
                    R"({"name": "CutScene", "active": false,
                        "components": [{"type": "Camera", "depth": 10}]},)");
    auto shown = [&] {
        return std::vector<bool>{level.active("OnFoot/Beacon"), level.active("Either/Beacon")};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    level.object("CutScene").setActive(true);
    level.frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
    level.object("CutScene").setActive(false);
    level.frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
}

TEST(WayMarker, TheCarsMarkerStandsByItsDoorWhereverItGoes) {
    Markers level;
    EXPECT_LT(Vec3::distance(level.object("ByTheCar").transform().position(), Vec3{13, 0, 2}),
              1e-4f);
    level.object("Car1").transform().setPosition({50, 0, 40});
    level.frames(1);
    EXPECT_LT(Vec3::distance(level.object("ByTheCar").transform().position(), Vec3{53, 0, 42}),
              1e-4f);
}

} // namespace
} // namespace lifesim::test
