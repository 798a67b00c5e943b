#include "host/key_steering.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kKeepWithin = 30;   // degrees: the held walking keys stay while this near
constexpr float kTurnLead = 0.3f;   // seconds of the turn under way counted ahead
constexpr float kFullTurn = 12;     // degrees off (with the lead) for a turn key held down
constexpr float kSpeedSlack = 0.5f; // units/s under the wanted speed before W goes down
constexpr float kBrakeOver = 1.5f;  // units/s over it before Space goes down

float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

} // namespace

MoveKeys walkingKeys(Vec3 way, Vec3 viewForward, const MoveKeys& held) {
    Vec3 forward{viewForward.x, 0, viewForward.z};
    if (forward.length() < 1e-4f) forward = {0, 0, 1};
    forward = forward * (1 / forward.length());
    Vec3 right{forward.z, 0, -forward.x};
    float x = Vec3::dot(way, right), y = Vec3::dot(way, forward);
    if (std::hypot(x, y) < 1e-4f) return {};
    float angle = std::atan2(x, y) * kDegrees;

    float heldX = float(held.right) - float(held.left);
    float heldY = float(held.forward) - float(held.back);
    if (heldX != 0 || heldY != 0) {
        float heldAngle = std::atan2(heldX, heldY) * kDegrees;
        if (std::fabs(wrapDegrees(angle - heldAngle)) <= kKeepWithin)
            return {held.forward, held.back, held.left, held.right, false};
    }
    float sector = std::round(angle / 45) * 45 / kDegrees;
    float sx = std::round(std::sin(sector)), sy = std::round(std::cos(sector));
    return {sy > 0, sy < 0, sx<0, sx> 0, false};
}

MoveKeys DrivingKeys::next(const DriveView& view) {
    MoveKeys keys;
    float lead = view.aimAngle - view.yawRate * kTurnLead;
    float steer = std::clamp(lead / kFullTurn, -1.0f, 1.0f);
    // The taps: a key goes down when the steering asked for runs ahead of what the taps gave.
    balance_ = std::clamp(balance_ + steer, -1.0f, 1.0f);
    if (balance_ > 0.5f) {
        keys.right = true;
        balance_ -= 1;
    } else if (balance_ < -0.5f) {
        keys.left = true;
        balance_ += 1;
    }
    keys.forward =
        held_.forward ? view.speed < view.wanted : view.speed < view.wanted - kSpeedSlack;
    keys.brake = held_.brake ? view.speed > view.wanted + kSpeedSlack
                             : view.speed > view.wanted + kBrakeOver;
    if (keys.brake) keys.forward = false;
    held_ = keys;
    return keys;
}

} // namespace lifesim
