#include "game/menus/level_selection.h"

#include "game/app/scene_names.h"
#include "game/monetisation/admob_mediation.h"
#include "game/presentation/typing.h"
#include "game/progress/preferences.h"
#include "platform/engine.h"
#include "platform/texts.h"

#include <algorithm>

namespace lifesim {

void LevelSelection::onFirstFrame() {
    if (!showLevel(0)) return;
    log("levelLength" + std::to_string(LevelsButtons.size()));
    log("levelUnlc" + std::to_string(Preferences::Instance()->LevelUnlock()));
    engine().setTimeScale(1);
    const long long unlocked = Preferences::Instance()->LevelUnlock();
    for (size_t k = 0; k < levels.size(); ++k) {
        if ((long long)k > unlocked - 1) continue; // left as configured: disabled, lock showing
        Button* button = levels[k].get();
        if (!button) continue;
        button->setEnabled(true);
        if (GameObject* lock = button->gameObject().findChild("lock")) lock->setActive(false);
        if (NextButton) NextButton->setActive(true);
    }
    if (Preferences::Instance()->RemoveAds() == 0)
        if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowInterstitial();
}

void LevelSelection::btnSelectLevel(int levelNum) {
    if (NextButton) NextButton->setActive(Preferences::Instance()->LevelUnlock() >= levelNum);
    if (!showLevel((long long)levelNum - 1)) return;
    Preferences::Instance()->setLevel(levelNum);
}

void LevelSelection::btnLockedLevel(int levelNum) {
    // The stored level stays the one last chosen, but the card now shows a level that cannot be
    // played: Next goes until one that can is chosen.
    if (NextButton) NextButton->setActive(false);
    std::string message =
        levelNum > 1 ? engine().texts().text("levels.finishFirst", {std::to_string(levelNum - 1)})
                     : engine().texts().text("levels.locked");
    (void)showLevel((long long)levelNum - 1, message); // the last step: a failure has its line
}

void LevelSelection::btn_back() {
    engine().loadScene(scenes::MainMenu);
}

void LevelSelection::btn_Next() {
    engine().loadScene(scenes::PlayerSelection);
}

void LevelSelection::LevelImageChnger(int level_no) {
    (void)showLevel(level_no); // the last step: a failure has written its line
}

bool LevelSelection::showLevel(long long index, std::optional<std::string> instead) {
    // One description types at a time: a quick second selection must not interleave its letters
    // with the first one's.
    stopSequence("PlayText");
    if (!Lvl_ins) return configError("has no Lvl_ins label set");
    Lvl_ins->text.clear();
    if (!levelInsC) return configError("has no levelInsC set");
    if (index < 0 || index >= (long long)levelInsC->LevlImag.size())
        return configError("has no picture for level " + std::to_string(index + 1));
    // A missing description is the typing's own failure: it ends there, with its error line,
    // while the picture shows and the selection goes on.
    if (LevelImage) {
        Sprite* picture = levelInsC->LevlImag[size_t(index)];
        LevelImage->sprite = picture ? picture->name : std::string();
    }
    if (instead)
        startSequence(typeText(*this, Lvl_ins, std::move(*instead), 0.01, "Lvl_ins"), "PlayText");
    else
        startSequence(PlayText(int(index)), "PlayText");
    return true;
}

Sequence LevelSelection::PlayText(int LevelN) {
    if (!Lvl_ins || !levelInsC || LevelN < 0 || size_t(LevelN) >= levelInsC->LevelString.size()) {
        configError("has no description for level " + std::to_string((long long)LevelN + 1));
        co_return;
    }
    co_await typeText(*this, Lvl_ins, levelInsC->LevelString[size_t(LevelN)], 0.01, "Lvl_ins");
}

bool LevelSelection::configError(const std::string& what) const {
    logError(what);
    return false;
}

} // namespace lifesim
