/*
 * Parks the gameplay manager's current car for repainting and lets it go on confirmation. The car
 * is not stored: currentCar reads its number afresh and checks it against both lists, and the
 * entry handler, the parking sequence and the confirmation all go through it. onTriggerEnter
 * starts DelayInRccCar, switches the screen over, moves the car and hands its Cars entry to the
 * picker; ApplyOkFunction reverses the hold and the display.
 */
#include "game/missions/colour_chnage_script.h"

#include "game/gameplay/game_manager.h"
#include "game/missions/mission_links.h"
#include "game/progress/preferences.h"
#include "platform/colour_picker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace lifesim {

void ColourChnageScript::onFirstFrame() {
    (void)setObjectActive(Fade, false, "Fade"); // the only step: a failure has written its line
}

// ---- a car arrives ----

void ColourChnageScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("player")) return;
    Result<int> current = currentCar();
    if (!current) return;
    // One number serves the whole entry, so the car moved from CarsParent and the object painted
    // from Cars belong together.
    const int n = *current;

    startSequence("DelayInRccCar");

    // The chain stops at the first field that is not set, and the switches before it stay done.
    // Without ColourPickerObj, for example, the leave-car button is already off and the car is not
    // moved.
    if (!setObjectActive(LeaveCarButton, false, "LeaveCarButton") ||
        !setObjectActive(ColourPickerObj, true, "ColourPickerObj") ||
        !setObjectActive(UiCanvasRcc, false, "UiCanvasRcc") ||
        !setObjectActive(Fade, true, "Fade") || !setObjectActive(cameraObj, true, "cameraObj"))
        return;

    GameObject* car = entryAt(*this, CarsParent, n, "CarsParent");
    if (!car) return;
    car->transform().setPosition(transform().position());
    car->transform().setRotation(transform().rotation());

    if (!require(ObjectColourPicker, "ObjectColourPicker")) return;
    ColourPicker* picker =
        componentOn<ColourPicker>(*this, *ObjectColourPicker, "ObjectColourPicker");
    if (!picker) return;
    GameObject* paintwork = entryAt(*this, Cars, n, "Cars");
    if (!paintwork) return;
    picker->setReceiver(paintwork);
}

// Parks the car: frozen, let go for a moment so that the moved car settles, frozen again until the
// colour is confirmed. Each step acts on the current car as it is then.
Sequence ColourChnageScript::DelayInRccCar() {
    if (!holdCurrentCar(true)) co_return;
    co_await WaitForSeconds{0.2};
    // The body is free from 0.2 s to 0.25 s after the start, then held again.
    if (!holdCurrentCar(false)) co_return;
    co_await WaitForSeconds{0.05};
    (void)holdCurrentCar(true); // the last step: a failure has written its line
}

// ---- the colour is confirmed ----

void ColourChnageScript::ApplyOkFunction() {
    // Checked before the confirm button is hidden, so without a valid car the button stays and
    // nothing changes.
    if (!currentCar()) return;

    if (!setObjectActive(ApplyButton, false, "ApplyButton")) return;
    if (!holdCurrentCar(false)) return;
    if (!setObjectActive(LeaveCarButton, true, "LeaveCarButton") ||
        !setObjectActive(cameraObj, false, "cameraObj") ||
        !setObjectActive(UiCanvasRcc, true, "UiCanvasRcc") ||
        !setObjectActive(ColourPickerObj, false, "ColourPickerObj"))
        return;

    // Comes last, so in other levels the car is still freed and the controls are back.
    if (Preferences::Instance()->Level() != 3) return;
    if (GameManager* manager = gameManager(*this)) manager->LevelComplete();
}

// ---- helpers ----

Result<int> ColourChnageScript::currentCar() const {
    GameManager* manager = gameManager(*this);
    if (!manager) return fail("no gameplay manager");
    const int number = manager->CarNumInt;
    // Both lists must have the entry, which lets callers use either one with the returned number.
    if (!entryAt(*this, Cars, number, "Cars") || !entryAt(*this, CarsParent, number, "CarsParent"))
        return fail("car " + std::to_string(number) + " is missing from Cars or CarsParent");
    return number;
}

bool ColourChnageScript::holdCurrentCar(bool frozen) const {
    Result<int> current = currentCar();
    if (!current) return false;
    const int n = *current;
    // Needs no null check: currentCar has just found this entry under the same number.
    GameObject* car = entryAt(*this, CarsParent, n, "CarsParent");
    Rigidbody* body = componentOn<Rigidbody>(*this, *car, "CarsParent entry");
    if (!body) return false;
    body->setConstraints(frozen ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None);
    return true;
}

bool ColourChnageScript::setObjectActive(const Ref<GameObject>& object, bool active,
                                         const char* field) const {
    if (!require(object, field)) return false;
    object->setActive(active);
    return true;
}

} // namespace lifesim
