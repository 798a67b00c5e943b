// The colour picker panel: it makes its row of swatches from its colours when scene data gives
// none (and leaves a hand-made row alone); pressing a swatch, as a player or a script does, paints
// the receiver and brings the confirm button on.
#include "host/frame_driver.h"
#include "host/script_parser.h"
#include "host/script_runner.h"
#include "platform/colour_picker.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/test_world.h"

#include <sstream>

namespace lifesim::test {
namespace {

constexpr const char* kPanels = R"({"objects": [
  {"name": "Car", "children": [{"name": "Paint", "components": [{"type": "MeshRenderer",
     "mesh": "box", "color": [1, 1, 1, 1]}]}]},
  {"name": "Picker", "active": false, "components": [{"type": "ColourPicker",
     "colours": [[1, 0, 0, 1], [0, 0, 1, 1], [0, 1, 0, 1]], "confirmButton": "Apply",
     "swatchSize": 100, "swatchSpacing": 20}]},
  {"name": "Apply", "active": false, "components": [{"type": "Button"}]},
  {"name": "Laid", "components": [{"type": "ColourPicker", "colours": [[1, 0, 0, 1]]}],
   "children": [{"name": "Red", "components": [{"type": "Button", "onClick": [
     {"target": "Laid", "component": "ColourPicker", "operation": "Apply", "argument": 0}]}]}]}
]})";

TEST(ColourPicker, MakesItsRowOfSwatchesWhenItComesOn) {
    TestWorld tw{{{"Scene", kPanels}}};
    tw.start("Scene");
    EXPECT_TRUE(tw.object("Picker").children().empty()); // not before it is shown
    tw.object("Picker").setActive(true);
    ASSERT_EQ(tw.object("Picker").children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::string path = "Picker/Swatch" + std::to_string(i);
        EXPECT_EQ(tw.component<Image>(path).color, tw.component<ColourPicker>("Picker").colours[i]);
        EXPECT_EQ(tw.component<UIRect>(path).width, 100);
        EXPECT_FLOAT_EQ(tw.object(path).transform().localPosition().x, -120.0f + 120 * i);
        EXPECT_TRUE(tw.component<Button>(path).canBePressed());
    }
    // A panel whose children already call its Apply keeps its own row.
    ASSERT_EQ(tw.object("Laid").children().size(), 1u);
    EXPECT_EQ(tw.object("Laid").children().front()->name(), "Red");
}

TEST(ColourPicker, APressedSwatchPaintsTheReceiverAndShowsTheConfirmButton) {
    TestWorld tw{{{"Scene", kPanels}}};
    tw.start("Scene");
    tw.component<ColourPicker>("Picker").setReceiver(&tw.object("Car"));
    tw.object("Picker").setActive(true);
    FrameDriver driver(tw.world(), 60);
    ScriptSession session(driver);
    std::ostringstream errors;
    ScriptParse parse = parseScript("expect active Apply false\n"
                                    "press Picker/Swatch1\n"
                                    "expect active Apply true\n",
                                    "test.script");
    ASSERT_TRUE(parse.ok());
    EXPECT_EQ(runScript(parse.script, session, errors), ScriptResult::Passed) << errors.str();
    EXPECT_EQ(tw.component<MeshRenderer>("Car/Paint").color, (Color{0, 0, 1, 1}));
}

} // namespace
} // namespace lifesim::test
