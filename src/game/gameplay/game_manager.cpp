/*
 * Runs one gameplay scene from its first frame to the button that leaves it. Buttons and missions
 * call the public methods, which check the scene references they need, change the panels and start
 * the timed sequences by name for whatever has to wait. The flags isCompleted and isOver decide
 * how the level ends, and the sequence belonging to the first end shows its panel. Progress passes
 * to the next scene through Preferences: the sequence after a win raises the unlock, and the next
 * button raises the stored level. The car methods all choose their objects by CarNumInt, so that
 * number must be right before they are called.
 */
#include "game/gameplay/game_manager.h"

#include "game/app/scene_names.h"
#include "game/gameplay/config_error.h"
#include "game/gameplay/triger_to_use_car_script.h"
#include "game/missions/buy_to_show_in_villa_scripts.h"
#include "game/missions/purchasing_trigers_and_animations.h"
#include "game/monetisation/admob_mediation.h"
#include "game/presentation/fader2.h"
#include "game/progress/preferences.h"
#include "game/progress/progress_keys.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/minimap.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

#include <utility>

namespace lifesim {

GameManager::~GameManager() {
    forgetIfCurrent();
}

// ---- the level's first moments ----

void GameManager::onCreated() {
    _instance = this;
    // The time scale belongs to the engine, not to the scene: btn_Replay and btn_Next leave it as
    // it is, so it may still be 0 from a pause.
    engine().setTimeScale(1);
}

void GameManager::onFirstFrame() {
    // The checks here return from the whole method: without the label or the minimap, the audio,
    // the asset display and the interstitial below do not come either.
    if (!require(InstText, "InstText")) return;
    InstText->text = "";

    if (!require(BlMiniMapObj, "BlMiniMapObj")) return;
    Minimap* minimap = BlMiniMapObj->getComponent<Minimap>();
    if (!minimap) {
        logError(": BlMiniMapObj " + BlMiniMapObj->path() + " carries no Minimap");
        return;
    }
    minimap->setTarget(PlayerObj.get());

    engine().setTimeScale(1);
    // Undoes the audio pause that waitlevelComplete leaves on when the player goes on to another
    // level.
    engine().setAudioPaused(false);

    // A loader set in the scene data wins; the search is only the fallback.
    if (!levelManager) levelManager = engine().findObjectOfType<LevelManager>();
    // Only the level's end and the next button count the levels: without a loader the assets
    // and the interstitial still come, and those two stop with their own line.
    if (!levelManager)
        logError("finds no LevelManager in the scene, so it cannot count the levels");

    AssetFunction();
    // A player who bought the removal sees no interstitial here either.
    if (Preferences::Instance()->RemoveAds() == 0) requestInterstitial();
}

// The index n picks both the stored key and the entry, so the order of AssetShown must match the
// numbering of the keys. The stored value is tested before the reference, so an empty entry
// matters only once its asset is bought, and it then ends the loop. With entries 1, 2 and 3 bought
// and entry 2 empty, 1 is shown, 2 writes the error line and 3 is not reached.
void GameManager::AssetFunction() {
    for (size_t n = 0; n < AssetShown.size(); ++n) {
        int value = KeyValueStore::shared().getInt(progress_keys::assetKey(static_cast<int>(n)), 0);
        if (value != 1) continue;
        log("AssetNO" + std::to_string(value));
        if (!AssetShown[n]) {
            logError(": entry " + std::to_string(n) + " of AssetShown is empty");
            return;
        }
        AssetShown[n]->setActive(true);
    }
}

// ---- the instruction line ----

void GameManager::ShowInstruction(std::string text) {
    GameObject* panel = instructionPanel();
    if (!panel) return;
    panel->setActive(true);
    InstText->text = std::move(text);
    // Every message has its own timer; the first one to end hides the panel.
    startSequence("delayToOFFIns");
}

// A message at 0 s and another at 3 s: the first timer clears the label at 5 s, so the second
// message stands for 2 s, and its own timer at 8 s finds the panel already hidden.
Sequence GameManager::delayToOFFIns() {
    co_await WaitForSeconds{5};
    // Looked up again after the wait, because the label or its parent may have changed in those 5
    // s.
    GameObject* panel = instructionPanel();
    if (!panel) co_return;
    panel->setActive(false);
    InstText->text = "";
}

// ---- the end of the level ----

void GameManager::LevelComplete() {
    // Tested before any flag changes: without a fade the level still counts as being played, and
    // GameOver can still end it.
    if (!Fader2::Instance) {
        logError(": the scene has no fade (Fader2), so the level cannot complete");
        return;
    }
    Fader2::Instance->FadeMe(1); // on every call, also once the level has ended
    if (isCompleted) return;
    // Set before isOver is tested, so a call after a loss leaves both flags true. isCompleted
    // alone therefore does not mean that the level was won.
    isCompleted = true;
    log("Level Complete Fun");
    if (isOver) return; // a lost level is not completed afterwards
    startSequence("waitlevelComplete");
}

// The unlock is stored before any panel is touched, so a missing panel cannot cost the player the
// next level. With 10 levels, finishing level 4 while 4 is the highest unlocked makes it 5;
// replaying level 2 changes nothing, and finishing level 10 leaves it at 10.
Sequence GameManager::waitlevelComplete() {
    log("Level Complete");
    Result<int> levels = levelCount();
    if (!levels) co_return;
    const int count = *levels;

    // Only finishing the highest unlocked level unlocks the next, and never past the last.
    if (Preferences::Instance()->Level() == Preferences::Instance()->LevelUnlock() &&
        Preferences::Instance()->LevelUnlock() < count) {
        Preferences::Instance()->setLevelUnlock(Preferences::Instance()->LevelUnlock() + 1);
        log("levelUnlc" + std::to_string(Preferences::Instance()->LevelUnlock()));
    }

    if (!require(pnGamePlay, "pnGamePlay")) co_return;
    pnGamePlay->setActive(false);
    if (!require(pnLevelComplete, "pnLevelComplete")) co_return;
    pnLevelComplete->setActive(true);
    if (Preferences::Instance()->Level() >= count) {
        if (!require(nextButton, "nextButton")) co_return;
        nextButton->setActive(false); // after the last level there is no next one
    }

    co_await WaitForSeconds{2};
    if (Preferences::Instance()->RemoveAds() == 0) requestInterstitial();
    // Stays on until the next gameplay scene or the main menu begins.
    engine().setAudioPaused(true);
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    log("Game Over Fun");
    if (!isCompleted) startSequence("waitGameOver"); // a completed level is not lost afterwards
}

void GameManager::GameOverBecause(int reason) {
    // Read before GameOver, which sets isOver and so turns playing() false. A second call gets
    // false here and leaves the first reason on the panel.
    const bool losing = playing();
    GameOver(); // the loss does not wait on its words
    if (!losing) return;
    if (!require(GameOverReasonText, "GameOverReasonText")) return;
    if (reason < 0 || reason >= static_cast<int>(GameOverReasons.size())) {
        logError("has no entry " + std::to_string(reason) + " in GameOverReasons (it has " +
                 std::to_string(GameOverReasons.size()) + ")");
        return;
    }
    GameOverReasonText->text = GameOverReasons[static_cast<size_t>(reason)];
}

Sequence GameManager::waitGameOver() {
    if (!require(pnGameOver, "pnGameOver")) co_return;
    pnGameOver->setActive(true);
    if (!require(pnGamePlay, "pnGamePlay")) co_return;
    pnGamePlay->setActive(false);

    co_await WaitForSeconds{2};
    if (Preferences::Instance()->RemoveAds() == 0) requestInterstitial();
}

// ---- leaving the level ----

void GameManager::btn_Next() {
    // Two presses before the scene changes would skip a level.
    if (leavingForNext_) return;
    // Asked before the flag is set, so that a failed count leaves the button usable.
    Result<int> levels = levelCount();
    if (!levels) return;
    const int count = *levels;
    leavingForNext_ = true;
    // Level 3 of 10 becomes 4; level 10 stays 10 and the loading scene is opened all the same.
    if (Preferences::Instance()->Level() < count)
        Preferences::Instance()->setLevel(Preferences::Instance()->Level() + 1);
    engine().loadScene(scenes::LoadingScene);
}

// The stored level is not changed, so the same level is loaded again.
void GameManager::btn_Replay() {
    engine().loadScene(scenes::LoadingScene);
}

void GameManager::btn_MainMenu() {
    // Must come before the sequence: its half second counts scaled time and would never pass while
    // the game is paused.
    engine().setTimeScale(1);
    startSequence("lateMenuGo");
}

Sequence GameManager::lateMenuGo() {
    co_await WaitForSeconds{0.5};
    engine().loadScene(scenes::MainMenu);
}

// ---- pause ----

void GameManager::btn_pause() {
    engine().setTimeScale(0); // sounds that are playing go on: the audio pause is not touched
    if (!require(pnGamePlay, "pnGamePlay")) return;
    pnGamePlay->setActive(false);
    if (!require(pnPause, "pnPause")) return;
    pnPause->setActive(true);
    if (Preferences::Instance()->RemoveAds() == 0) requestInterstitial();
}

void GameManager::btn_resume() {
    // Comes first, so that a missing panel cannot leave the game frozen.
    engine().setTimeScale(1);
    if (!require(pnGamePlay, "pnGamePlay")) return;
    pnGamePlay->setActive(true);
    if (!require(pnPause, "pnPause")) return;
    pnPause->setActive(false);
}

void GameManager::btn_moreFun() {}

// ---- the newspaper pick-up ----

void GameManager::PickButtonFunc() {
    startSequence("Anm_Fals");
}

// The steps fall at 0 s (animation on), 1.5 s (the paper moves from ground to hands), 4 s
// (animation off) and 5 s (level complete). A missing reference ends the sequence at its step, and
// the level is then not completed from here.
Sequence GameManager::Anm_Fals() {
    Animator* animator = boyAnimator();
    if (!animator) co_return;
    animator->setBool("news", true);
    co_await WaitForSeconds{1.5};

    if (!require(New_paper, "New_paper")) co_return;
    New_paper->setActive(true);
    if (!require(Gr_Paper, "Gr_Paper")) co_return;
    Gr_Paper->setActive(false);
    co_await WaitForSeconds{2.5};

    animator = boyAnimator();
    if (!animator) co_return;
    animator->setBool("news", false);
    co_await WaitForSeconds{1};

    LevelComplete();
}

// ---- purchases ----

void GameManager::PurchasePropertyToShowFunction() {
    GameObject* trigger = entryAt(*this, PropertyTriger, PropertyPurchaseInt, "PropertyTriger");
    if (!trigger) return;
    if (auto* property =
            componentOn<PurchasingTrigersAndAnimations>(*this, *trigger, "PropertyTriger"))
        property->PurchaseFunctionOnButton();
}

void GameManager::BuyAssetToShowInVelly() {
    GameObject* trigger =
        entryAt(*this, PurchasingTrigerToShow, CarNumInt, "PurchasingTrigerToShow");
    if (!trigger) return;
    if (auto* asset =
            componentOn<BuyToShowInVillaScripts>(*this, *trigger, "PurchasingTrigerToShow"))
        asset->PurchaseButtonFunction();
}

// ---- end of purchases ----

// ---- walking and driving ----

void GameManager::ActionButtonActive() {
    if (!require(ActionButtonGameObj, "ActionButtonGameObj")) return;
    ActionButtonGameObj->setActive(true);
}

void GameManager::ActionButtonDeActive() {
    if (!require(ActionButtonGameObj, "ActionButtonGameObj")) return;
    ActionButtonGameObj->setActive(false);
}

void GameManager::ActionButtonToStrtCar() {
    if (TrigerToUSecarScript* trigger = carTrigger()) trigger->ActionButton();
}

void GameManager::ActionFunction() {
    if (TrigerToUSecarScript* trigger = carTrigger()) trigger->ActionFunction();
}

void GameManager::RemoveFromCarFunction() {
    // Copied so that the car and the exit point below come from the same number, whatever the
    // calls in between do to CarNumInt.
    const int n = CarNumInt;
    log("num" + std::to_string(n));

    if (!require(BlMiniMapObj, "BlMiniMapObj")) return;
    Minimap* minimap = componentOn<Minimap>(*this, *BlMiniMapObj, "BlMiniMapObj");
    if (!minimap) return;
    minimap->setTarget(PlayerObj.get());

    GameObject* car = entryAt(*this, RccCarsForReal, n, "RccCarsForReal");
    if (!car) return;
    // Must be set before the sequence below starts, since holdStoredCar finds the car to freeze
    // through it.
    CarStoreObjl = car;
    CarController* controller = componentOn<CarController>(*this, *car, "RccCarsForReal entry");
    if (!controller) return;
    controller->setCanControl(false);

    TrigerToUSecarScript* trigger = carTrigger();
    if (!trigger) return;
    trigger->ActiveParticle();

    startSequence("delayInAcriveRigidTransforms");

    // The walking view goes on before the car's view goes off, so a missing car reference leaves
    // both showing rather than neither.
    if (!require(HumanCAm, "HumanCAm")) return;
    HumanCAm->setActive(true);
    if (!require(HumCanvas, "HumCanvas")) return;
    HumCanvas->setActive(true);
    if (!require(RccCam, "RccCam")) return;
    RccCam->setActive(false);
    if (!require(RccCanvas, "RccCanvas")) return;
    RccCanvas->setActive(false);

    GameObject* exit = entryAt(*this, RccTranforsChild, n, "RccTranforsChild");
    if (!exit) return;
    if (!require(PlayerObj, "PlayerObj")) return;
    PlayerObj->transform().setPosition(exit->transform().position());
    PlayerObj->transform().setRotation(exit->transform().rotation());
}

// The car the player left stops dead where it is and is free again half a second of play later.
Sequence GameManager::delayInAcriveRigidTransforms() {
    if (!holdStoredCar(true)) co_return;
    co_await WaitForSeconds{0.5};
    (void)holdStoredCar(false); // the last step: a failure has written its line
}

void GameManager::HideRccCanvas() {
    // The error line gives the name used in scene data, which differs from the member's.
    if (!require(RccCanvasGroup, "_RccCanvas")) return;
    RccCanvasGroup->alpha = 0;
}

void GameManager::ShowCanvas() {
    if (!require(RccCanvasGroup, "_RccCanvas")) return;
    RccCanvasGroup->alpha = 1;
}

// Does its own range and null checks instead of using entryAt and componentOn, because not driving
// is an ordinary answer here and must not write error lines. With 3 cars, a CarNumInt of 3 simply
// gives false.
bool GameManager::driving() const {
    if (CarNumInt < 0 || CarNumInt >= static_cast<int>(RccCarsForReal.size())) return false;
    const GameObject* car = RccCarsForReal[static_cast<size_t>(CarNumInt)].get();
    const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
    return controller && controller->canControl;
}

// ---- helpers ----

TrigerToUSecarScript* GameManager::carTrigger() const {
    GameObject* object = entryAt(*this, RccCars, CarNumInt, "RccCars");
    return object ? componentOn<TrigerToUSecarScript>(*this, *object, "RccCars entry") : nullptr;
}

bool GameManager::holdStoredCar(bool frozen) const {
    if (!require(CarStoreObjl, "CarStoreObjl")) return false;
    Rigidbody* body = componentOn<Rigidbody>(*this, *CarStoreObjl, "CarStoreObjl");
    if (!body) return false;
    // Releasing writes None, not the constraints from before the freeze, so a car body cannot
    // count on constraints of its own after the player has got out.
    body->setConstraints(frozen ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
    return true;
}

GameObject* GameManager::instructionPanel() const {
    if (!require(InstText, "InstText")) return nullptr;
    GameObject* panel = InstText->gameObject().parent();
    if (!panel)
        logError(": the instruction label " + InstText->gameObject().path() +
                 " has no parent panel to show");
    return panel;
}

Animator* GameManager::boyAnimator() const {
    if (!require(BoyController, "BoyController")) return nullptr;
    Animator* animator = BoyController->getComponent<Animator>();
    if (!animator) logError(": BoyController " + BoyController->path() + " carries no Animator");
    return animator;
}

// An empty Levels list is a success with the value 0, not a failure: waitlevelComplete then
// unlocks nothing and hides the next button.
Result<int> GameManager::levelCount() const {
    if (!levelManager) {
        const std::string what = "has no LevelManager, so it cannot count the levels";
        logError(what);
        return fail(what);
    }
    return levelManager->levelCount();
}

// Does not look at RemoveAds itself, so a caller must test it first. Without an ad component
// nothing is shown and the caller carries on.
void GameManager::requestInterstitial() {
    if (AdmobMediation* ads = AdmobMediation::Instance(engine())) ads->ShowInterstitial();
}

void GameManager::onDestroyed() {
    forgetIfCurrent();
}

// Runs from both onDestroyed and the destructor; the second run changes nothing. The comparison
// matters when the next scene's manager is created before the old one goes: an unconditional clear
// would wipe the new pointer.
void GameManager::forgetIfCurrent() {
    if (_instance == this) _instance = nullptr;
}

} // namespace lifesim
