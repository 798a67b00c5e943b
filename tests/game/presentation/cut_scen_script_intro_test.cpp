// The intro tour: its timeline of camera, caption, overlay and fade, a skip in each shot ending it
// for good, and a pause holding it.
#include "engine/view_camera.h"
#include "game/gameplay/gameplay_world.h"
#include "game/missions/mission_scenes.h"
#include "game/presentation/cut_scen_script_intro.h"
#include "platform/ui/button.h"

#include <cmath>

namespace lifesim::test {
namespace {

// Both captions are compared in full once typed. Their first letters, T and W, are what the
// timeline expects in the frame where each one starts.
const std::string kVilla = "This is your Villa You can Live here";
const std::string kBoy = "Wake up and collect news paper from your door step";

// Time 0 is the tour's first frame.
struct Intro : GameplayWorld {
    // The caption text is replaced before the first frame because the tour starts typing in that
    // frame and keeps what is already there. The empty default makes the timeline independent of
    // the text in the scene.
    explicit Intro(std::string captionFromScene = "") : GameplayWorld(missionScene("Intro")) {
        component<Text>("Canvas/Caption/Text").text = std::move(captionFromScene);
        frames(1);
    }
    double now = 0;
    void at(double time) {
        // Runs only the frames between the last time and this one, so times must not go backwards;
        // the same time again runs none. Rounding matters because a quotient such as 2.49 / 0.01
        // can land just below a whole number, and truncating it would lose a frame.
        frames(static_cast<int>(std::lround((time - now) / kStep)));
        now = time;
    }
    std::string camera() {
        Camera* c = viewCamera(world());
        // A missing camera becomes a readable mismatch in the test, not a null access.
        return c ? c->gameObject().path() : "none";
    }
    std::string caption() {
        // The label keeps its text after the caption object is switched off, so tests that need
        // the text after a skip read the component directly.
        return active("Canvas/Caption") ? component<Text>("Canvas/Caption/Text").text : "(hidden)";
    }
    std::string screenFade() {
        float a = component<Image>("Canvas/Fade").color.a;
        // Exact comparison is intended: a fade that is only nearly finished counts as partial.
        return a == 0 ? "clear" : a == 1 ? "covered" : "partial";
    }
    float hudAlpha() { return component<CanvasGroup>("Canvas/GamePlay").alpha; }
    Vec3 camPosition() { return object("CutScene/Camera").transform().position(); }
    bool noErrors() {
        for (auto& line : world().logLines())
            if (line.starts_with("error")) return false;
        return true;
    }
};

bool near(Vec3 a, Vec3 b) {
    // Each axis may be off by a thousandth, which absorbs the rounding of the camera's tweens.
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.z - b.z) < 1e-3f;
}

TEST(CutScenScriptIntro, AnUnskippedTourFollowsItsTimeline) {
    struct Row {
        double time;
        const char* camera;
        std::string caption;
        bool overlay;
        const char* fade;
    };
    // Rows must be in ascending time because one tour runs through them all. Pairs such as 2.99
    // and 3, or 5.49 and 5.5, pin a change to within a hundredth of a second.
    const Row rows[] = {
        {0, "CutScene/Camera", "T", true, "clear"},
        {0.5, "CutScene/Camera", kVilla, true, "clear"},
        {2.99, "CutScene/Camera", kVilla, true, "clear"},
        {3, "CutScene/Camera", kVilla, false, "clear"}, // the turn is complete
        {5.49, "CutScene/Camera", kVilla, false, "clear"},
        {5.5, "CutScene/Camera", "W", false, "clear"}, // the sleeping boy
        {7, "CutScene/Camera", kBoy, false, "clear"},
        {8, "CutScene/Camera", kBoy, false, "clear"}, // the fade begins
        {8.79, "CutScene/Camera", kBoy, false, "partial"},
        {8.8, "Boy/Camera", "(hidden)", false, "partial"}, // handed over under the fade
        {9, "Boy/Camera", "(hidden)", false, "covered"},
        {10, "Boy/Camera", "(hidden)", false, "covered"},
        {12, "Boy/Camera", "(hidden)", false, "clear"},
    };
    Intro intro;
    for (const Row& row : rows) {
        intro.at(row.time);
        SCOPED_TRACE("at " + std::to_string(row.time) + " s");
        EXPECT_EQ(intro.camera(), row.camera);
        EXPECT_EQ(intro.caption(), row.caption);
        EXPECT_EQ(intro.active("Canvas/Overlay"), row.overlay);
        EXPECT_EQ(intro.screenFade(), row.fade);
        // The row for the handover uses the same literal, 8.8, so the comparison is exact and that
        // row already counts as after the tour.
        bool touring = row.time < 8.8;
        EXPECT_EQ(intro.hudAlpha(), touring ? 0 : 1);
        EXPECT_TRUE(intro.active("Canvas/GamePlay")); // only its alpha changes
        EXPECT_EQ(intro.active("Canvas/Skip"), touring);
        EXPECT_EQ(intro.active("Canvas/GamePlay/Instruction"), !touring);
        EXPECT_EQ(intro.component<Animator>("Boy").enabled(), row.time >= 5.5);
        // The position is checked only where it is settled: the start of the first move, its end
        // at 3 s, and the cut to the second shot at 5.5 s.
        if (row.time == 0) {
            EXPECT_TRUE(near(intro.camPosition(), {0, 10, -30}));
        }
        if (row.time == 3) {
            EXPECT_TRUE(near(intro.camPosition(), {0, 12, -10}));
        }
        if (row.time == 5.5) {
            EXPECT_TRUE(near(intro.camPosition(), {6, 2, 3}));
        }
    }
    EXPECT_FALSE(intro.active("CutScene"));
    EXPECT_TRUE(intro.noErrors());
}

TEST(CutScenScriptIntro, ASkipEndsTheTourForGoodInEitherShot) {
    // The tour's object is switched off at the end, or only the object named as the cutscene's:
    // either way nothing follows a skip.
    for (auto [skipAt, scriptObj] :
         {std::pair{1.0, "CutScene"}, std::pair{5.6, "CutScene"}, std::pair{1.0, "CutScene/Marks"},
          std::pair{5.6, "CutScene/Marks"}}) {
        SCOPED_TRACE("skip at " + std::to_string(skipAt) + " s, switching off " + scriptObj);
        Intro intro;
        // The script sits on CutScene. With Marks, a child, as the object to switch off, the end
        // of the tour cannot depend on the script's own object being deactivated.
        intro.component<CutScenScriptIntro>("CutScene").ScriptObj = &intro.object(scriptObj);
        intro.at(skipAt);
        // Read from the component, since caption() reports "(hidden)" once the skip has switched
        // the caption off.
        std::string typed = intro.component<Text>("Canvas/Caption/Text").text;
        // False for the skip at 1 s and true for the one at 5.6 s, because the boy's animator
        // starts with the second shot at 5.5 s.
        bool boyAnimated = intro.component<Animator>("Boy").enabled();
        // No frame runs between the press and the checks below, so the whole handover has to
        // happen inside the button's handler.
        ASSERT_TRUE(intro.component<Button>("Canvas/Skip").press());
        EXPECT_EQ(intro.hudAlpha(), 1);
        EXPECT_EQ(intro.component<CanvasGroup>("Canvas/Map").alpha, 1);
        EXPECT_EQ(intro.camera(), "Boy/Camera");
        EXPECT_TRUE(intro.active("Canvas/GamePlay/Instruction"));
        EXPECT_FALSE(intro.active("Canvas/Skip"));
        EXPECT_FALSE(intro.active("Canvas/Caption"));
        EXPECT_FALSE(intro.active(scriptObj));

        // The first pass runs no frames. The last one is at 13.5 or 13.6 s, beyond the 12 s at
        // which an unskipped tour is over, so any step still pending would have shown.
        for (double t = skipAt; t < 14; t += 0.5) { // nothing more: no step, caption or fade
            intro.at(t);
            EXPECT_EQ(intro.screenFade(), "clear");
            EXPECT_FALSE(intro.active("Canvas/Overlay"));
            EXPECT_EQ(intro.component<Text>("Canvas/Caption/Text").text, typed);
            EXPECT_EQ(intro.component<Animator>("Boy").enabled(), boyAnimated);
            EXPECT_EQ(intro.camera(), "Boy/Camera");
        }
        // Only the skip at 1 s interrupts the first shot; at 5.6 s the camera already stands at
        // the second one.
        if (skipAt < 3) { // the villa shot's tweens ran to their end on the camera switched off
            Vec3 turned = intro.object("CutScene/Camera").transform().localEulerAngles();
            EXPECT_TRUE(near(intro.camPosition(), {0, 12, -10}));
            EXPECT_NEAR(turned.y, 30, 1e-3);
        }
        EXPECT_TRUE(intro.noErrors());
    }
}

TEST(CutScenScriptIntro, APauseHoldsTheCameraTheCaptionAndTheWaits) {
    Intro intro;
    intro.at(0.2);
    Vec3 position = intro.camPosition();
    std::string typed = intro.caption();
    // The caption must still be incomplete here. A finished one would stay the same during the
    // pause even if typing went on.
    ASSERT_LT(typed.size(), kVilla.size());
    ASSERT_TRUE(intro.component<Button>("Canvas/GamePlay/Pause").press());
    // The frames keep running while the game is paused, so from here on test time is 4.8 s ahead
    // of the tour: its 3 s mark falls at 7.8 and its 5.5 s mark at 10.3.
    intro.at(5); // 4.8 s paused
    EXPECT_TRUE(near(intro.camPosition(), position));
    EXPECT_EQ(intro.caption(), typed);
    EXPECT_TRUE(intro.active("Canvas/Overlay"));
    ASSERT_TRUE(intro.component<Button>("Canvas/Paused/Resume").press());
    // 0.2 s before the pause plus 2.79 s after it, one hundredth short of the overlay's end.
    intro.at(7.79); // 2.99 s of the tour have run
    EXPECT_TRUE(intro.active("Canvas/Overlay"));
    EXPECT_EQ(intro.caption(), kVilla);
    intro.at(7.8);
    EXPECT_FALSE(intro.active("Canvas/Overlay"));
    intro.at(10.3); // 5.5 s of the tour
    EXPECT_EQ(intro.caption(), "W");
}

TEST(CutScenScriptIntro, ACaptionFromTheSceneStaysInFrontOfTheFirstOnly) {
    Intro intro("Morning. ");
    intro.at(1);
    EXPECT_EQ(intro.caption(), "Morning. " + kVilla);
    // The second caption replaces the whole label, so the scene's prefix is gone along with the
    // first caption.
    intro.at(7);
    EXPECT_EQ(intro.caption(), kBoy);
}

} // namespace
} // namespace lifesim::test
