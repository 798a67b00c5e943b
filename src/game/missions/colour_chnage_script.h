// The repaint station: the driven car ("player") arriving is parked on the station (moved to its
// position and rotation and frozen), the station's camera and the colour picker come on and the
// car controls and the leave-car button go off. The picker paints the car's entry of Cars and then
// shows the confirm button, whose ApplyOkFunction frees the car and gives the controls back; in
// level 3 the confirmation completes the level. The station serves every later arrival again.
//
// The car is the gameplay manager's current one (CarNumInt). Without entries in Cars and
// CarsParent for that number an arrival, and the confirmation, do nothing.
#pragma once

#include "platform/object.h"
#include "platform/result.h"

#include <vector>

namespace lifesim {

class ColourChnageScript : public Component {
    LIFESIM_COMPONENT(ColourChnageScript)
public:
    std::vector<Ref<GameObject>> Cars;       // by car number: what receives the colour
    std::vector<Ref<GameObject>> CarsParent; // by car number: the car's root
    Ref<GameObject> cameraObj;               // the station's camera
    Ref<GameObject> Fade;                    // an overlay shown when a car arrives
    Ref<GameObject> ObjectColourPicker;      // carries the colour picker
    Ref<GameObject> UiCanvasRcc;             // the car controls' canvas
    Ref<GameObject> ApplyButton;             // the confirm button, bound to ApplyOkFunction
    Ref<GameObject> ColourPickerObj;         // the colour picker's panel
    Ref<GameObject> LeaveCarButton;

    void ApplyOkFunction();
    Sequence DelayInRccCar();

    static void describe(Describe<ColourChnageScript>& d) {
        d.field("Cars", &ColourChnageScript::Cars)
            .field("CarsParent", &ColourChnageScript::CarsParent)
            .field("cameraObj", &ColourChnageScript::cameraObj)
            .field("Fade", &ColourChnageScript::Fade)
            .field("ObjectColourPicker", &ColourChnageScript::ObjectColourPicker)
            .field("UiCanvasRcc", &ColourChnageScript::UiCanvasRcc)
            .field("ApplyButton", &ColourChnageScript::ApplyButton)
            .field("ColourPickerObj", &ColourChnageScript::ColourPickerObj)
            .field("LeaveCarButton", &ColourChnageScript::LeaveCarButton);
        d.op("ApplyOkFunction", &ColourChnageScript::ApplyOkFunction)
            .op("DelayInRccCar", &ColourChnageScript::DelayInRccCar);
    }

protected:
    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

private:
    // The current car's number, when both Cars and CarsParent have an entry for it; fails, with
    // an error line, when they do not.
    Result<int> currentCar() const;
    // Sets the constraints of the current car's rigid body; false, with an error line, without.
    [[nodiscard]] bool holdCurrentCar(bool frozen) const;
    // Sets an object's active flag; false, with an error line, when the field is not set.
    [[nodiscard]] bool setObjectActive(const Ref<GameObject>& object, bool active,
                                       const char* field) const;
};

} // namespace lifesim
