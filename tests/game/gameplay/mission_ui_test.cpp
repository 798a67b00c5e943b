// MissionUI: the level's mission text typed a character a frame at most, typing behind a closed
// panel and standing still while paused, and the pause button revealed 1 s after every close.
#include "gameplay_world.h"
#include "platform/ui/text.h"

namespace lifesim::test {
namespace {

const std::string kLong(120, 'x');

// Characters, not bytes: a UTF-8 continuation byte does not start one.
size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string scene() {
    return R"({"objects": [
  {"name": "Briefing", "components": [{"type": "MissionUI", "txtMission": "Canvas/Panel/Text",
     "panelMission": "Canvas/Panel", "PauseButton": "Canvas/HUD/Pause",
     "missions": ["Fetch the paper", "Eat", "Dress", ")" +
           kLong + R"(", "Café"]}]},
  {"name": "Canvas", "children": [
    {"name": "HUD", "children": [{"name": "Pause"}]},
    {"name": "Panel", "active": false,
     "children": [{"name": "Text", "components": [{"type": "Text", "text": "Mission: "}]}]}]}
]})";
}

struct Briefing : GameplayWorld {
    explicit Briefing(int level, double step = kStep)
        : GameplayWorld(scene(), {{"level", level}}, step) {}
    std::string& text() { return component<Text>("Canvas/Panel/Text").text; }
    MissionUI& briefing() { return component<MissionUI>("Briefing"); }
    // Runs frames until the label shows `want`, checking that it never grows by more than one
    // character a frame; the number of frames it took.
    int typeUntil(const std::string& want) {
        int frameCount = 0;
        size_t before = characters(text());
        while (text() != want && frameCount < 10000) {
            frames(1);
            ++frameCount;
            size_t now = characters(text());
            EXPECT_LE(now, before + 1) << "at frame " << frameCount;
            if (now > before + 1) break;
            before = now;
        }
        EXPECT_EQ(text(), want);
        return frameCount;
    }
};

TEST(MissionUI, TypesTheLevelsTextBehindTheSceneTextACharacterAFrameAtMost) {
    Briefing first(1);
    first.frames(1);
    EXPECT_TRUE(first.active("Canvas/Panel"));
    EXPECT_FALSE(first.active("Canvas/HUD/Pause"));
    EXPECT_EQ(first.text(), "Mission: F"); // the first character comes with the first frame
    first.typeUntil("Mission: Fetch the paper");

    // Frames longer than the pause type one character each; shorter ones wait 0.01 s a character.
    for (double step : {0.05, 0.001}) {
        SCOPED_TRACE(step);
        Briefing fourth(4, step);
        fourth.frames(1);
        int frames = fourth.typeUntil("Mission: " + kLong);
        EXPECT_GE(frames + 1, 120);
        EXPECT_GE(fourth.world().time() + 1e-9, 1.19); // 119 waits between 120 characters
        if (step > 0.01) {
            EXPECT_EQ(frames + 1, 120);
        }
    }

    Briefing accented(5); // whole characters, never half of one
    accented.frames(1);
    EXPECT_EQ(accented.typeUntil("Mission: Café"), 3);
}

TEST(MissionUI, TypingGoesOnBehindAClosedPanelAndStopsWhilePaused) {
    Briefing level(4);
    level.frames(11);
    ASSERT_EQ(level.text().size(), 9u + 11u);
    level.briefing().btnCloseBriefing();
    level.frames(10);
    EXPECT_EQ(level.text().size(), 9u + 21u);
    level.briefing().btnOpenBriefing();
    EXPECT_TRUE(level.active("Canvas/Panel"));

    level.world().setTimeScale(0);
    level.frames(200);
    EXPECT_EQ(level.text().size(), 9u + 21u);
    EXPECT_FALSE(level.active("Canvas/HUD/Pause")); // the reveal stands still too
    level.world().setTimeScale(1);
    level.frames(1);
    EXPECT_EQ(level.text().size(), 9u + 22u);
}

TEST(MissionUI, ThePauseButtonShowsOneSecondAfterEveryClose) {
    Briefing level(1);
    level.frames(1);
    level.briefing().btnCloseBriefing();
    level.run(0.5);
    level.briefing().btnOpenBriefing(); // reopened within the second
    level.run(0.49);
    EXPECT_FALSE(level.active("Canvas/HUD/Pause"));
    level.run(0.01);
    EXPECT_TRUE(level.active("Canvas/HUD/Pause"));
    EXPECT_TRUE(level.active("Canvas/Panel"));
}

TEST(MissionUI, ALevelWithoutAMissionTextTypesNothing) {
    Briefing level(7);
    level.frames(5);
    EXPECT_EQ(level.text(), "Mission: ");
    EXPECT_TRUE(level.active("Canvas/Panel"));
    EXPECT_FALSE(level.active("Canvas/HUD/Pause"));
    EXPECT_TRUE(
        level.logged("error: MissionUI on Briefing has no mission text for level 7 (missions "
                     "holds 5)"));
}

// The label goes while its text is typed: the typing stops with one line, nothing else breaks.
TEST(MissionUI, TypingStopsWithALineWhenItsLabelIsDestroyed) {
    Briefing level(4);
    level.frames(5);
    level.world().destroy(level.object("Canvas/Panel/Text"));
    level.frames(20);
    EXPECT_EQ(level.countLog("error: MissionUI on Briefing has no txtMission set"), 1);
    level.briefing().btnCloseBriefing();
    level.run(1);
    EXPECT_TRUE(level.active("Canvas/HUD/Pause"));
}

} // namespace
} // namespace lifesim::test
