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
    bool canControl = false;  // obeys the player's input
    float speed = 14;         // top speed, scene units a second
    float motorForce = 5000;  // newtons, the engine's push at the driven (rear) wheels
    float brakeForce = 8000;  // newtons, the brakes' hold at all four wheels
    float maxSteerAngle = 30; // degrees at a standstill; less at speed, within the tyres' grip
    float wheelRadius = 0.35f;
    float suspensionRest = 0.3f; // suspension length at rest
    // Front left, front right, rear left, rear right: each wheel turns about its axle where it
    // stands (the front ones also steer); a child of the wheel holds its mesh.
    std::vector<Ref<GameObject>> wheels;

    void setCanControl(bool on) { canControl = on; }
    // For scene data and scripts: 1 gives the car to the player's input, 0 takes it away.
    void SetCanControl(int on) { canControl = on != 0; }
    // Forward speed now, scene units a second (negative when reversing).
    float currentSpeed() const { return currentSpeed_; }

    static void describe(Describe<CarController>& d) {
        d.field("canControl", &CarController::canControl)
            .field("speed", &CarController::speed)
            .field("motorForce", &CarController::motorForce)
            .field("brakeForce", &CarController::brakeForce)
            .field("maxSteerAngle", &CarController::maxSteerAngle)
            .field("wheelRadius", &CarController::wheelRadius)
            .field("suspensionRest", &CarController::suspensionRest)
            .field("wheels", &CarController::wheels);
        d.op("SetCanControl", &CarController::SetCanControl);
    }

protected:
    // The car drives while it is active and enabled, on the Rigidbody of its own object.
    void onEnabled() override;
    void onDisabled() override;

private:
    friend struct PhysicsAccess;
    float currentSpeed_ = 0;
};

// Follows its target car from behind and above, in late update: it stands `distance` behind the
// car and `height` above it, on the side its heading turns towards (closing `smoothing` of the
// angle in a second, as an exponential ease), and looks just ahead of the car; static scenery
// between the car and that place brings it in to stand in front of it, and it eases back out
// once past. With no target it stays where it is.
class CarCamera : public Component {
    LIFESIM_COMPONENT(CarCamera)
public:
    Ref<GameObject> target; // "playerCar": the car followed
    float distance = 8;
    float height = 3;
    float smoothing = 6; // how fast it turns after the car's heading (1/s)

    void setTarget(GameObject* car) {
        target = car;
        snap_ = true;
    }

    static void describe(Describe<CarCamera>& d) {
        d.field("playerCar", &CarCamera::target)
            .field("distance", &CarCamera::distance)
            .field("height", &CarCamera::height)
            .field("smoothing", &CarCamera::smoothing);
    }

protected:
    void onEnabled() override { snap_ = true; }
    void onLateUpdate() override;

private:
    bool snap_ = true; // a new target, or back on: stand behind it at once
    float yaw_ = 0;    // the heading it looks along (radians)
    float reach_ = 0;  // how far from the car it stands now
};

} // namespace lifesim
