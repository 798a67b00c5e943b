// The keyboard bot's hands at the window: a keyboard of its own, which the window input reads as
// it reads the real one (so every mapping from keys to the player's input applies to it as to a
// person), and a pointer. Key downs and ups, moves and clicks go into the game as events through
// WindowInput::handle, as the window's own events do: a key that a button answers presses it, a
// click presses the topmost button under it.
#pragma once

#include "host/window_input.h"

#include <SDL2/SDL.h>

#include <array>
#include <functional>

namespace lifesim {

// The moving keys a hand holds: W S A D and Space, or the keys the player has chosen for them.
struct MoveKeys {
    bool forward = false, back = false, left = false, right = false, brake = false;
    bool operator==(const MoveKeys&) const = default;
};

class BotHands {
public:
    // layout: the UI as the frame on screen lays it out (refreshed on every call).
    BotHands(WindowInput& input, std::function<const UiLayout&()> layout);
    BotHands(const BotHands&) = delete;
    BotHands& operator=(const BotHands&) = delete;

    // Holds these moving keys from now on: a key down for each one newly held, a key up for each
    // one let go.
    void hold(MoveKeys keys);
    void release() { hold({}); }
    const MoveKeys& held() const { return held_; }

    void keyDown(SDL_Scancode key);
    void keyUp(SDL_Scancode key);
    // A key by what it does: an action's default key stands for the key chosen for the action
    // (tapDown(KeyCode::E) presses the get-in key), any other key is itself.
    void tapDown(KeyCode key);
    void tapUp(KeyCode key);

    // The pointer at a point of the canvas (canvas units): moved there, pressed, let go.
    void pointerMove(float x, float y);
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);

    // Any event, as the window would hand it over, at a point of the canvas (a recording's).
    void send(SDL_Event& event, float x, float y);
    // The screen the headless game lays its UI out on, in pixels (a recording says the window's).
    void setScreen(int width, int height) { width_ = width, height_ = height; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    const UiLayout& layout() const { return layout_(); }
    WindowInput& input() const { return input_; }
    // The held keys by scancode, for WindowInput::useKeyboard.
    const Uint8* keyboard() const { return keys_.data(); }

private:
    WindowInput& input_;
    std::function<const UiLayout&()> layout_;
    std::array<Uint8, SDL_NUM_SCANCODES> keys_{};
    MoveKeys held_;
    int width_ = 1280, height_ = 720;
};

} // namespace lifesim
