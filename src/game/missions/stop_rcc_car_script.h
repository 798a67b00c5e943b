// A volume that holds the driven car for a moment: the car ("player") entering it is frozen dead
// on every axis, and 1 s of play later released; then the volume deactivates itself for good, so
// driving through the same place again does not stop the car.
//
// The car is the one the gameplay manager names as current (CarNumInt), read again on release.
// Without an entry in CarsParent for that number nothing is held and the volume stays.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class StopRccCarScript : public Component {
    LIFESIM_COMPONENT(StopRccCarScript)
public:
    std::vector<Ref<GameObject>> CarsParent; // every car's root, by car number

    Sequence DelayInRCC();

    static void describe(Describe<StopRccCarScript>& d) {
        d.field("CarsParent", &StopRccCarScript::CarsParent);
        d.op("DelayInRCC", &StopRccCarScript::DelayInRCC);
    }

protected:
    void onTriggerEnter(Collider& other) override;

private:
    // Sets the constraints of the current car's rigid body; false, with an error line, when there
    // is no current car or it has no rigid body.
    [[nodiscard]] bool holdCurrentCar(bool frozen) const;
};

} // namespace lifesim
