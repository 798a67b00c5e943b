// The gameplay manager: one per gameplay scene. It owns the HUD panels, the instruction line on
// which missions show short messages, the flow of a level from its first frame to its end (level
// complete or game over), the buttons that leave the level, pause and resume, the unlock of the
// next level, the newspaper pick-up and the display of the villa assets already bought.
//
// Missions reach it through _instance and call ShowInstruction, LevelComplete and GameOver.
// Completed and over exclude each other: whichever comes first wins, and a later call of the
// other only writes its log line (LevelComplete also plays its fade every time).
//
// Every wait counts scaled time, so a pause (time scale 0) holds the level-complete sequence, and
// with it the interstitial and the audio pause, until the game resumes.
//
// A reference a step needs that is not set stops that operation there with an error line; the
// steps before it have taken effect.
#pragma once

#include "game/gameplay/level_manager.h"
#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class Animator;

class GameManager : public Component {
    LIFESIM_COMPONENT(GameManager)
public:
    ~GameManager() override;

    Ref<GameObject> pnLevelComplete; // holds nextButton
    Ref<GameObject> pnGamePlay;      // the HUD shown while playing
    Ref<GameObject> pnGameOver;
    Ref<GameObject> pnPause;
    Ref<GameObject> nextButton;
    // Its Levels give the level count; when not set, the scene's loader is found on the first
    // frame.
    Ref<LevelManager> levelManager;

private:
    bool isCompleted = false;
    bool isOver = false;

public:
    // The manager of the current gameplay scene, set when it is created. A manager that goes with
    // its scene clears it unless a newer one has taken its place.
    static inline GameManager* _instance = nullptr;

    Ref<Text> InstText;                      // the instruction line; its parent is the panel shown
    Ref<GameObject> BlMiniMapObj;            // carries the minimap
    Ref<GameObject> PlayerObj;               // the walking character, set by the level's spawner
    std::vector<Ref<GameObject>> AssetShown; // entry n shows once villa asset n is bought
    std::vector<Ref<GameObject>>
        PurchasingTrigerToShow; // villa asset purchase triggers, by CarNumInt
    std::vector<Ref<GameObject>>
        PropertyTriger;            // property purchase triggers, by PropertyPurchaseInt
    int CarNumInt = 0;             // the current car (or villa asset) number
    int PropertyPurchaseInt = 0;   // the property trigger the player stands in
    Ref<GameObject> BoyController; // its animation controller plays the newspaper pick-up
    Ref<GameObject> New_paper;     // the newspaper in the character's hands
    Ref<GameObject> Gr_Paper;      // the newspaper lying on the ground

    // Scene references that no operation reads.
    Ref<GameObject> ProtocolCar;
    Ref<GameObject> InstructionButton;
    Ref<GameObject> pauseBtn;
    Ref<GameObject> CanVas;

    // Called by the missions.
    void ShowInstruction(std::string _Str); // shows the text for 5 s
    void LevelComplete();
    void GameOver();

    // Bound to buttons.
    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_pause();
    void btn_resume();
    void btn_moreFun();
    void PickButtonFunc(); // the newspaper pick-up; completes the level 5 s after the press

    void AssetFunction();

    // ---- purchases: the buy buttons of the properties and the villa assets ----
    // Buys the property trigger PropertyTriger[PropertyPurchaseInt] stands for.
    void PurchasePropertyToShowFunction();
    // Buys the villa asset trigger PurchasingTrigerToShow[CarNumInt] stands for.
    void BuyAssetToShowInVelly();
    // ---- end of purchases ----

    // Timed sequences, started by name.
    Sequence delayToOFFIns();
    Sequence waitlevelComplete();
    Sequence waitGameOver();
    Sequence lateMenuGo();
    Sequence Anm_Fals();

    static void describe(Describe<GameManager>& d) {
        d.field("pnLevelComplete", &GameManager::pnLevelComplete)
            .field("pnGamePlay", &GameManager::pnGamePlay)
            .field("pnGameOver", &GameManager::pnGameOver)
            .field("pnPause", &GameManager::pnPause)
            .field("nextButton", &GameManager::nextButton)
            .field("levelManager", &GameManager::levelManager)
            .field("InstText", &GameManager::InstText)
            .field("BlMiniMapObj", &GameManager::BlMiniMapObj)
            .field("PlayerObj", &GameManager::PlayerObj)
            .field("AssetShown", &GameManager::AssetShown)
            .field("PurchasingTrigerToShow", &GameManager::PurchasingTrigerToShow)
            .field("PropertyTriger", &GameManager::PropertyTriger)
            .field("CarNumInt", &GameManager::CarNumInt)
            .field("PropertyPurchaseInt", &GameManager::PropertyPurchaseInt)
            .field("BoyController", &GameManager::BoyController)
            .field("New_paper", &GameManager::New_paper)
            .field("Gr_Paper", &GameManager::Gr_Paper)
            .field("ProtocolCar", &GameManager::ProtocolCar)
            .field("InstructionButton", &GameManager::InstructionButton)
            .field("pauseBtn", &GameManager::pauseBtn)
            .field("CanVas", &GameManager::CanVas);
        d.op("LevelComplete", &GameManager::LevelComplete)
            .op("GameOver", &GameManager::GameOver)
            .op("btn_Next", &GameManager::btn_Next)
            .op("btn_Replay", &GameManager::btn_Replay)
            .op("btn_MainMenu", &GameManager::btn_MainMenu)
            .op("btn_pause", &GameManager::btn_pause)
            .op("btn_resume", &GameManager::btn_resume)
            .op("btn_moreFun", &GameManager::btn_moreFun)
            .op("PickButtonFunc", &GameManager::PickButtonFunc)
            .op("delayToOFFIns", &GameManager::delayToOFFIns)
            .op("waitlevelComplete", &GameManager::waitlevelComplete)
            .op("waitGameOver", &GameManager::waitGameOver)
            .op("lateMenuGo", &GameManager::lateMenuGo)
            .op("Anm_Fals", &GameManager::Anm_Fals);
        d.op("PurchasePropertyToShowFunction", &GameManager::PurchasePropertyToShowFunction)
            .op("BuyAssetToShowInVelly", &GameManager::BuyAssetToShowInVelly);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    // True, with an error line naming the field, when a reference a step needs is not set.
    bool unset(const void* reference, const char* field) const;
    // The instruction panel: the parent of InstText; null, with an error line, when there is none.
    GameObject* instructionPanel() const;
    // The animation controller on BoyController; null, with an error line, when there is none.
    Animator* boyAnimator() const;
    // The level count from the level loader; false, with an error line, when there is no loader.
    bool levelCount(int& count) const;
    void requestInterstitial();
    // Entry `index` of a purchase trigger list, carrying T; null, with an error line, when not.
    template <class T>
    T* purchaseTrigger(const std::vector<Ref<GameObject>>& list, int index, const char* field,
                       const char* indexField) const;
    void forgetIfCurrent();

    bool leavingForNext_ = false; // btn_Next has asked for the next level
};

} // namespace lifesim
