/*
 * Carries an arrival through one trigger handler and two timed sequences. onTriggerEnter stores
 * the car in Car, holds it, and starts DelayInRccControls, which releases that same car and then
 * either ends the destination or starts DelayInGameComplete. crawling_ spans the handler and the
 * first sequence: while it is set, carTopSpeed_ holds the speed to give back.
 */
#include "game/missions/car_stop_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/texts.h"
#include "platform/vehicle/car_controller.h"

namespace lifesim {

void CarStopScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("player")) return;
    if (!fadeScreen(*this, 1)) return;

    GameObject& car = other.gameObject();
    Car = &car;
    log("CarTriger");

    CarController* controller = componentOn<CarController>(*this, car, "the arriving car");
    if (!controller) return;
    // Saves the speed only on the first entry of a hold. With a top speed of 240, a second entry
    // before the release would read the crawl value 1 and lose the 240.
    if (!crawling_) carTopSpeed_ = controller->speed;
    crawling_ = true;
    controller->speed = 1;
    Rigidbody* body = componentOn<Rigidbody>(*this, car, "the arriving car");
    if (!body) return;
    body->setConstraints(RigidbodyConstraints::FreezeAll);

    // Started ahead of the manager and button steps, so a failure there does not keep the car from
    // being released.
    startSequence("DelayInRccControls");

    GameManager* manager = gameManager(*this);
    if (!manager) return;
    manager->HideRccCanvas();

    if (!lvl3) return;
    if (!require(CarLeavBtn, "CarLeavBtn")) return;
    CarLeavBtn->setActive(true);
}

Sequence CarStopScript::DelayInRccControls() {
    co_await WaitForSeconds{0.8};

    if (!require(Next_Obj, "Next_Obj")) co_return;
    Next_Obj->setActive(true);
    if (!require(Car, "Car (the car that arrived)")) co_return;
    Rigidbody* body = componentOn<Rigidbody>(*this, *Car, "Car");
    if (!body) co_return;
    body->setConstraints(RigidbodyConstraints::None);
    if (CarController* controller = Car->getComponent<CarController>(); controller && crawling_)
        controller->speed = carTopSpeed_;
    crawling_ = false;
    co_await WaitForSeconds{0.5};

    // The object must stay active in the text branch, because DelayInGameComplete still has waits
    // to get through.
    if (IsComplete_With_Text)
        startSequence("DelayInGameComplete");
    else
        gameObject().setActive(false);
}

Sequence CarStopScript::DelayInGameComplete() {
    co_await WaitForSeconds{0.8};

    GameManager* manager = gameManager(*this);
    if (!manager) co_return;
    manager->ShowInstruction(engine().texts().text("dinner.wifeSays"));
    co_await WaitForSeconds{3};

    if ((manager = gameManager(*this))) manager->LevelComplete();
}

} // namespace lifesim
