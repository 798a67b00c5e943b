// The vehicle package's car: a four-wheeled vehicle on its object's Rigidbody that obeys the
// player's driving input (throttle, brake, steering: platform/input_actions.h) only while its
// control flag is on. speed is the speed value missions set (a destination sets it to 1 to bring
// the car to a crawl): the car's top speed, in scene units a second.
#pragma once

#include "platform/object.h"

namespace lifesim {

class CarController : public Component {
    LIFESIM_COMPONENT(CarController)
public:
    bool canControl = false; // obeys the player's input
    float speed = 20;        // top speed, scene units a second
    float motorForce = 1500;
    float brakeForce = 60;
    float maxSteerAngle = 30; // degrees
    std::vector<Ref<GameObject>> wheels; // front left, front right, rear left, rear right

    void setCanControl(bool on) { canControl = on; }
    // Forward speed now, scene units a second (negative when reversing).
    float currentSpeed() const { return currentSpeed_; }

    static void describe(Describe<CarController>& d) {
        d.field("canControl", &CarController::canControl)
            .field("speed", &CarController::speed)
            .field("motorForce", &CarController::motorForce)
            .field("brakeForce", &CarController::brakeForce)
            .field("maxSteerAngle", &CarController::maxSteerAngle)
            .field("wheels", &CarController::wheels);
    }

protected:
    float currentSpeed_ = 0;
};

// Follows its target car smoothly from behind and above, in late update.
class CarCamera : public Component {
    LIFESIM_COMPONENT(CarCamera)
public:
    Ref<GameObject> target; // "playerCar": the car followed
    float distance = 8;
    float height = 3;

    void setTarget(GameObject* car) { target = car; }

    static void describe(Describe<CarCamera>& d) {
        d.field("playerCar", &CarCamera::target)
            .field("distance", &CarCamera::distance)
            .field("height", &CarCamera::height);
    }
};

} // namespace lifesim
