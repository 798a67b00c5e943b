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
// Cars: every drivable car n has its enter trigger (TrigerToUSecarScript) at entry n of RccCars,
// its root (car controller and rigid body) at entry n of RccCarsForReal and the point where the
// character gets out at entry n of RccTranforsChild. CarNumInt is the current car. Getting in is
// the trigger's; getting out is RemoveFromCarFunction, which holds the car still for 0.5 s of play.
//
// A reference a step needs that is not set stops that operation there with an error line; the
// steps before it have taken effect.
#pragma once

#include "game/gameplay/level_manager.h"
#include "platform/object.h"
#include "platform/result.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <string>
#include <vector>

namespace lifesim {

class Animator;
class TrigerToUSecarScript;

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

    // Walking and driving.
    std::vector<Ref<GameObject>> RccCars;          // entry n: car n's enter trigger
    std::vector<Ref<GameObject>> RccCarsForReal;   // entry n: car n's root
    std::vector<Ref<GameObject>> RccTranforsChild; // entry n: where the character leaves car n
    Ref<GameObject> ActionButtonGameObj;           // the get-in button
    Ref<GameObject> HumanCAm;                      // the walking camera
    Ref<GameObject> RccCam;                        // the car camera
    Ref<GameObject> HumCanvas;                     // the walking HUD
    Ref<GameObject> RccCanvas;                     // the car HUD, hidden on getting out
    Ref<CanvasGroup> RccCanvasGroup; // "_RccCanvas" in scene data: the car controls, made
                                     // invisible and visible again
    Ref<GameObject> CarStoreObjl;    // the car the player got out of last; set at run time

    // The game-over panel's line that says why the level was lost, and the reasons
    // GameOverBecause gives it, by number.
    Ref<Text> GameOverReasonText;
    std::vector<std::string> GameOverReasons;

    // Called by the missions.
    void ShowInstruction(std::string text); // shows the text for 5 s
    void LevelComplete();
    void GameOver();
    // GameOver, with GameOverReasons[reason] on the panel when this call is what loses the level.
    void GameOverBecause(int reason);

    // For the way markers: the level is being played (neither complete nor lost); the player is
    // at the wheel of the current car.
    bool playing() const { return !isCompleted && !isOver; }
    bool driving() const;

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

    // Walking and driving.
    void ActionButtonActive();    // shows the get-in button
    void ActionButtonDeActive();  // hides it
    void ActionButtonToStrtCar(); // the get-in button: into car CarNumInt
    void ActionFunction();        // into car CarNumInt, the walking character already hidden
    void RemoveFromCarFunction(); // the leave-car button: out of car CarNumInt
    void HideRccCanvas();         // the car controls stay active but invisible
    void ShowCanvas();            // and visible again

    // Timed sequences, started by name.
    Sequence delayToOFFIns();
    Sequence waitlevelComplete();
    Sequence waitGameOver();
    Sequence lateMenuGo();
    Sequence Anm_Fals();
    Sequence delayInAcriveRigidTransforms();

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
            .field("CanVas", &GameManager::CanVas)
            .field("RccCars", &GameManager::RccCars)
            .field("RccCarsForReal", &GameManager::RccCarsForReal)
            .field("RccTranforsChild", &GameManager::RccTranforsChild)
            .field("ActionButtonGameObj", &GameManager::ActionButtonGameObj)
            .field("HumanCAm", &GameManager::HumanCAm)
            .field("RccCam", &GameManager::RccCam)
            .field("HumCanvas", &GameManager::HumCanvas)
            .field("RccCanvas", &GameManager::RccCanvas)
            .field("_RccCanvas", &GameManager::RccCanvasGroup)
            .field("GameOverReasonText", &GameManager::GameOverReasonText)
            .text("GameOverReasons", &GameManager::GameOverReasons);
        d.op("LevelComplete", &GameManager::LevelComplete)
            .op("GameOver", &GameManager::GameOver)
            .op("GameOverBecause", &GameManager::GameOverBecause)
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
        d.op("ActionButtonActive", &GameManager::ActionButtonActive)
            .op("ActionButtonDeActive", &GameManager::ActionButtonDeActive)
            .op("ActionButtonToStrtCar", &GameManager::ActionButtonToStrtCar)
            .op("ActionFunction", &GameManager::ActionFunction)
            .op("RemoveFromCarFunction", &GameManager::RemoveFromCarFunction)
            .op("HideRccCanvas", &GameManager::HideRccCanvas)
            .op("ShowCanvas", &GameManager::ShowCanvas)
            .op("delayInAcriveRigidTransforms", &GameManager::delayInAcriveRigidTransforms);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    // The instruction panel: the parent of InstText; null, with an error line, when there is none.
    GameObject* instructionPanel() const;
    // The animation controller on BoyController; null, with an error line, when there is none.
    Animator* boyAnimator() const;
    // The level count from the level loader; fails, with an error line, when there is no loader.
    Result<int> levelCount() const;
    void requestInterstitial();
    // The enter trigger of car CarNumInt; null, with an error line, when there is none.
    TrigerToUSecarScript* carTrigger() const;
    // Sets the constraints of the rigid body on CarStoreObjl; false, with an error line, without.
    [[nodiscard]] bool holdStoredCar(bool frozen) const;
    void forgetIfCurrent();

    bool leavingForNext_ = false; // btn_Next has asked for the next level
};

} // namespace lifesim
