/*
 * Each operation requests one fixed test scene by name, with the same digit in both names. The
 * spelling comes from scene_names.h, so a scene renamed in the build is followed there.
 */
#include "game/app/button_script.h"

#include "game/app/scene_names.h"
#include "platform/engine.h"

namespace lifesim {

void ButtonScript::LoadStage1() {
    engine().loadScene(scenes::Testscene1);
}
void ButtonScript::LoadStage2() {
    engine().loadScene(scenes::Testscene2);
}
void ButtonScript::LoadStage3() {
    engine().loadScene(scenes::Testscene3);
}
void ButtonScript::LoadStage4() {
    engine().loadScene(scenes::Testscene4);
}
void ButtonScript::LoadStage5() {
    engine().loadScene(scenes::Testscene5);
}
void ButtonScript::LoadStage6() {
    engine().loadScene(scenes::Testscene6);
}

} // namespace lifesim
