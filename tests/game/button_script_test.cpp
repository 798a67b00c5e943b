// The test-screen buttons: each loads its own test scene.
#include "game/app/button_script.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace lifesim::test {
namespace {

// A menu whose six buttons are bound to LoadStage1 ... LoadStage6.
std::string menuWithSixButtons() {
    std::string buttons;
    // The comma goes in front of each entry but the first, so the joined list stays valid JSON: i
    // = 1 adds {"name": "Stage1" ...}, i = 2 adds ,{"name": "Stage2" ...} bound to LoadStage2.
    for (int i = 1; i <= 6; ++i)
        buttons += std::string(i > 1 ? "," : "") + R"({"name": "Stage)" + std::to_string(i) +
                   R"(", "components": [{"type": "Button", "onClick": [{"target": "Canvas",
                   "component": "ButtonScript", "operation": "LoadStage)" +
                   std::to_string(i) + R"("}]}]})";
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "ButtonScript"}],
                            "children": [)" +
           buttons + "]}]}";
}

TEST(ButtonScriptTest, EachStageButtonLoadsItsTestScene) {
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const char* empty = R"({"objects": []})";
        // A new world for each button, because a press leaves Menu and the next button has to be
        // pressed from there.
        TestWorld tw({{"Menu", menuWithSixButtons()},
                      {"Testscene1", empty},
                      {"Testscene2", empty},
                      {"Testscene3", empty},
                      {"Testscene4", empty},
                      {"Testscene5", empty},
                      {"Testscene6", empty}});
        tw.with<ButtonScript>().start("Menu");
        tw.frames(1);
        // A refused press ends the whole test, as the scene name would then mean nothing; a wrong
        // name below still lets the remaining buttons run.
        ASSERT_TRUE(tw.component<Button>("Canvas/Stage" + std::to_string(i)).press());
        tw.frames(1);
        EXPECT_EQ(tw.world().activeSceneName(), "Testscene" + std::to_string(i));
    }
}

} // namespace
} // namespace lifesim::test
