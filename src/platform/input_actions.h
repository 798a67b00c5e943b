// The player's input as actions, fed by the host (headless: scripts and the autoplay bot; the
// window: keyboard, gamepad and the HUD's on-screen controls). Values hold until the host changes
// them. Axes run from -1 to 1.
#pragma once

namespace lifesim {

struct InputActions {
    float moveX = 0;    // walking: right (+) and left (-), relative to the camera rig
    float moveY = 0;    // walking: forward (+) and back (-)
    float steer = 0;    // driving: right (+) and left (-)
    float throttle = 0; // driving: forward (+) and reverse (-)
    bool brake = false;
};

} // namespace lifesim
