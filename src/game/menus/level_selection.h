// The level selection screen: one button per level, unlocked up to the stored LevelUnlock, a
// picture and a typed-out description of the level being looked at, and the next button that
// leads on to the character selection. Selecting a level stores it as the level to play.
//
// A locked level's lock is a button of its own: pressing it shows the level's picture and says
// which level to finish first; the stored level stays, the next button goes until a level that
// can be played is chosen.
//
// Level numbers are 1-based, as the store keeps them; element k of every list is level k + 1.
// Opening the screen shows level 1 whatever level is stored, and changes nothing in the store.
#pragma once

#include "game/menus/level_ins.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <optional>
#include <string>
#include <vector>

namespace lifesim {

class LevelSelection : public Component {
    LIFESIM_COMPONENT(LevelSelection)
public:
    std::vector<Ref<Button>> levels;            // one per level; each has a child named "lock"
    std::vector<Ref<GameObject>> LevelsButtons; // only counted, for the log
    Ref<Image> LevelImage;                      // the picture of the level described
    Ref<Text> Lvl_ins;                          // the typed description
    Ref<GameObject> NextButton;                 // on to the character selection
    Ref<LevelIns> levelInsC;                    // pictures and descriptions of every level

    void btnSelectLevel(int levelNum);
    void btnLockedLevel(int levelNum);
    void btn_back();
    void btn_Next();
    void LevelImageChnger(int level_no);
    Sequence PlayText(int LevelN);

    static void describe(Describe<LevelSelection>& d) {
        d.field("levels", &LevelSelection::levels)
            .field("LevelsButtons", &LevelSelection::LevelsButtons)
            .field("LevelImage", &LevelSelection::LevelImage)
            .field("Lvl_ins", &LevelSelection::Lvl_ins)
            .field("NextButton", &LevelSelection::NextButton)
            .field("levelInsC", &LevelSelection::levelInsC);
        d.op("btnSelectLevel", &LevelSelection::btnSelectLevel)
            .op("btnLockedLevel", &LevelSelection::btnLockedLevel)
            .op("btn_back", &LevelSelection::btn_back)
            .op("btn_Next", &LevelSelection::btn_Next)
            .op("LevelImageChnger", &LevelSelection::LevelImageChnger);
    }

protected:
    void onFirstFrame() override;

private:
    // Shows the picture and starts typing the description of the level with 0-based index (or
    // the text given instead); false, after a diagnostic log line, when the scene data lacks what
    // it needs.
    [[nodiscard]] bool showLevel(long long index, std::optional<std::string> instead = {});
    bool configError(const std::string& what) const;
};

} // namespace lifesim
