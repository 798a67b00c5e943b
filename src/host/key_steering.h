// How the keyboard bot chooses the keys to hold in a frame, from what it sees then: for walking
// the way to go and the view, for driving the car's heading against the point it aims at, its
// turn under way and its speed. Nothing here remembers more than the keys held now and, for the
// steering, how much turn its taps have given lately, so the bot answers to where the character
// or the car actually is, whatever the last frames did.
#pragma once

#include "host/bot_hands.h"
#include "platform/math.h"

namespace lifesim {

// Walking: W A S D walk relative to the view. The keys of the one of their eight directions
// nearest to `way` (on the ground); the keys held now stay while theirs is within 30 degrees of
// it, so that the choice does not flicker on a boundary. No keys for a zero way.
MoveKeys walkingKeys(Vec3 way, Vec3 viewForward, const MoveKeys& held);

struct DriveView {
    float aimAngle = 0; // the aimed-at point, degrees off the heading (positive: to the right)
    float yawRate = 0;  // how fast the heading turns, degrees a second (positive: to the right)
    float speed = 0;    // forward speed, units a second
    float wanted = 0;   // the speed the way allows here
};

// Driving forward. The steering a person would give (more the further the aimed-at point lies off
// the heading, less for the turn already under way, so that it does not swing past) is given as
// taps of A and D: the share of frames a turn key is down is that steering. W below the wanted
// speed, Space well above it.
class DrivingKeys {
public:
    MoveKeys next(const DriveView& view);
    const MoveKeys& held() const { return held_; }

private:
    MoveKeys held_;
    float balance_ = 0; // the steering asked for and not yet given by taps, -1 to 1
};

} // namespace lifesim
