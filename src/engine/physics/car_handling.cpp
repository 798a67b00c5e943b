#include "engine/physics/car_handling.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kRadians = 3.14159265358979323846f / 180.0f;
constexpr float kTurnInRate = 6;      // rad/s the wheels turn towards the lock
constexpr float kStraightenRate = 10; // rad/s they come back

float towards(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

} // namespace

float carSteerLimit(const CarSetup& setup, float speed) {
    float lock = std::max(setup.maxSteerAngle, 0.0f) * kRadians;
    float v2 = speed * speed;
    if (v2 < 1e-3f) return lock;
    // A turn of radius R = wheelBase / tan(angle) at speed v asks for v² / R sideways.
    return std::min(lock, std::atan(std::max(setup.wheelBase, 0.1f) * kCarCorneringGrip / v2));
}

CarHandlingOutput carHandlingStep(const CarSetup& setup, const CarPedals& pedals, float speed,
                                  float& steerAngle, float dt) {
    CarHandlingOutput out;
    float throttle = pedals.controlled ? std::clamp(pedals.throttle, -1.0f, 1.0f) : 0.0f;
    float steer = pedals.controlled ? std::clamp(pedals.steer, -1.0f, 1.0f) : 0.0f;
    bool brake = pedals.controlled && pedals.brake;

    float limit = carSteerLimit(setup, speed);
    float wanted = steer * limit;
    bool turningIn = std::fabs(wanted) > std::fabs(steerAngle) && wanted * steerAngle >= 0;
    steerAngle = towards(steerAngle, wanted, (turningIn ? kTurnInRate : kStraightenRate) * dt);
    steerAngle = std::clamp(steerAngle, -limit, limit);
    out.steerAngle = steerAngle;

    float mass = std::max(setup.mass, 1.0f);
    float top = std::max(setup.topSpeed, 0.0f);
    float coast = mass * kCarCoastDeceleration;
    float moving = std::fabs(speed);
    if (!pedals.controlled) {
        out.brakeForce = std::max(setup.brakeForce, coast); // parked: held
        return out;
    }
    if (brake) {
        out.brakeForce = setup.brakeForce;
        return out;
    }
    if (throttle * speed < 0 && moving > 0.5f) {
        // The pedal against the way the car rolls brakes it first.
        out.brakeForce = std::max(setup.brakeForce * std::fabs(throttle), coast);
        return out;
    }
    float limitSpeed = throttle >= 0 ? top : top * kCarReverseShare;
    if (moving > limitSpeed + 0.5f) {
        // Faster than it may go now (a mission slowed it): brought down to its top speed.
        out.brakeForce = std::max(setup.brakeForce * 0.5f, coast);
        return out;
    }
    if (throttle == 0) {
        // Engine braking and rolling resistance; held once it has stopped.
        out.brakeForce = moving < kCarHoldSpeed ? std::max(setup.brakeForce, coast) : coast;
        return out;
    }
    // The push fades over the last stretch below the top speed and is gone at it.
    float fade = std::clamp((limitSpeed - moving) / (0.15f * limitSpeed + 0.5f), 0.0f, 1.0f);
    out.driveForce = throttle * std::max(setup.motorForce, 0.0f) * fade;
    return out;
}

} // namespace lifesim
