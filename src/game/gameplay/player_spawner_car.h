// A level's choice of character, inside the level root. On its first frame it names the walking
// character in the gameplay manager, switches off the controller this level does not use and aims
// the free-look camera rig. A level uses one of three set-ups:
// - walk with ControllerToShow (the default);
// - the same, with the level's Car parked at TransformObj (IsCar);
// - Groom alone, followed by the camera, both controllers hidden (If_Hide); the manager's PlayerObj
//   still names the hidden ControllerToShow.
#pragma once

#include "platform/free_look_camera.h"
#include "platform/object.h"

namespace lifesim {

class PlayerSpawnerCar : public Component {
    LIFESIM_COMPONENT(PlayerSpawnerCar)
public:
    Ref<GameObject> Car;              // placed at TransformObj when IsCar is set
    Ref<GameObject> TransformObj;     // the car's start position and rotation
    Ref<GameObject> HideController;   // the controller this level does not use
    Ref<GameObject> ControllerToShow; // the controller the player walks with
    Ref<GameObject> Groom;            // shown instead of both when If_Hide is set
    bool IsCar = false;
    bool If_Hide = false;
    Ref<FreeLookCamera> FreeLookCam; // the third-person camera that follows the character

    static void describe(Describe<PlayerSpawnerCar>& d) {
        d.field("Car", &PlayerSpawnerCar::Car)
            .field("TransformObj", &PlayerSpawnerCar::TransformObj)
            .field("HideController", &PlayerSpawnerCar::HideController)
            .field("ControllerToShow", &PlayerSpawnerCar::ControllerToShow)
            .field("Groom", &PlayerSpawnerCar::Groom)
            .field("IsCar", &PlayerSpawnerCar::IsCar)
            .field("If_Hide", &PlayerSpawnerCar::If_Hide)
            .field("FreeLookCam", &PlayerSpawnerCar::FreeLookCam);
    }

protected:
    void onFirstFrame() override;
};

} // namespace lifesim
