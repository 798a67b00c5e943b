// What the walk and drive commands share: the driven car, their messages, their frame.
#pragma once

#include "engine/world.h"
#include "host/script.h"
#include "host/script_args.h"
#include "host/script_session.h"
#include "platform/vehicle/car_controller.h"

#include <optional>
#include <string>

namespace lifesim {

// The car obeying the player's input: an active CarController with canControl; null when none.
CarController* drivenCar(const World& world);

// Whether the car's Rigidbody is held still on every axis (a stop volume holds it a while).
bool carHeld(const CarController& car);

// "12.34"
std::string movementNumber(double v);
// "(1.00, 0.00, -3.50)"
std::string movementPlace(Vec3 p);

// The direction of v on the ground, of length 1 (zero for a vertical or zero v).
Vec3 flatUnit(Vec3 v);

// Why no path serves: none at all (nearest empty), or one that ends `nearest` short of the goal.
std::string noPathReason(const std::string& who, Vec3 at, Vec3 goal,
                         std::optional<float> nearest = std::nullopt);

// The optional "within DISTANCE" of walk and drive.
double reachArgument(ScriptArgs& args, double fallback);

// Runs one frame: ok, interrupted, or failed when the game has quit.
StepOutcome movementFrame(ScriptSession& s);

} // namespace lifesim
