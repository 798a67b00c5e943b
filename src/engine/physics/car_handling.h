// How a car answers its pedals and its wheel, step by step, before the tyres meet the road: the
// steering angle the wheels turn to, the engine's push and the braking the wheels hold back with.
// Plain arithmetic on the car's speed and the player's input, so the physics world can hand the
// result to the wheels and tests can read it alone.
//
// - Steering turns the front wheels towards the wheel's position quickly (a keyboard's full press
//   is full lock within a tenth of a second) and straightens them quicker still. The lock shrinks
//   with speed so that a full turn never asks the tyres for more sideways grip than they have: the
//   car turns as tightly as it can hold, and does not spin.
// - The engine pushes with its full force up to near the top speed and fades to nothing at it.
//   Reversing is slower.
// - With the throttle let go, engine braking and rolling resistance slow the car to a stop within
//   a few seconds; stopped, it is held. The brake, and the throttle against the way the car rolls,
//   brake hard. A car faster than its top speed (a mission lowered it) is slowed down to it.
#pragma once

namespace lifesim {

struct CarSetup {
    float topSpeed = 14;      // m/s
    float motorForce = 5000;  // N, the engine's push at the driven wheels
    float brakeForce = 9000;  // N, the brakes' hold at all wheels
    float maxSteerAngle = 30; // degrees, the lock at a standstill
    float wheelBase = 2.7f;   // m, front axle to rear axle
    float mass = 900;         // kg
};

struct CarPedals {
    float throttle = 0; // -1 reverse .. 1 forward
    float steer = 0;    // -1 left .. 1 right
    bool brake = false;
    bool controlled = false; // the player drives it; a car nobody drives holds still
};

struct CarHandlingOutput {
    float steerAngle = 0; // radians, the front wheels' angle (right positive)
    float driveForce = 0; // N, the engine's push, forward positive, over the driven wheels
    float brakeForce = 0; // N, the braking held back with, over all wheels
};

// Sideways acceleration the steering may ask for at speed (m/s²), well within the tyres' grip.
inline constexpr float kCarCorneringGrip = 8.5f;
// Deceleration with the throttle let go: engine braking and rolling resistance (m/s²).
inline constexpr float kCarCoastDeceleration = 3.2f;
// Below this speed (m/s) with nothing pressed the car is held still.
inline constexpr float kCarHoldSpeed = 0.4f;
// The reverse gear's top speed, as a share of the forward one.
inline constexpr float kCarReverseShare = 0.4f;

// The steering lock at this speed (radians): the standstill lock, or less where a full turn
// would ask for more than the cornering grip.
float carSteerLimit(const CarSetup& setup, float speed);

// One step of `dt` seconds. `steerAngle` is the wheels' angle now (radians) and is moved on;
// `speed` is the car's forward speed (m/s, negative reversing).
CarHandlingOutput carHandlingStep(const CarSetup& setup, const CarPedals& pedals, float speed,
                                  float& steerAngle, float dt);

} // namespace lifesim
