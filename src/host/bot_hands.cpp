/*
 * Turns the bot's intentions into SDL events and passes them through send to the window input.
 * Keys named by action are first translated to scancodes through the current key bindings. keys_
 * remembers which keys are down, so a press or release that changes nothing sends no event.
 * Pointer calls give canvas positions, which send converts with the layout of the moment.
 */
#include "host/bot_hands.h"

#include "game/progress/key_bindings.h"

namespace lifesim {

BotHands::BotHands(WindowInput& input, std::function<const UiLayout&()> layout)
    : input_(input), layout_(std::move(layout)) {}

void BotHands::hold(MoveKeys keys) {
    // The keys the player has chosen for the actions, as a person's hand would find them.
    auto change = [this](bool was, bool now, PlayerAction action) {
        std::optional<SDL_Scancode> key = WindowInput::scancodeFor(KeyBindings::key(action));
        if (!key) return;
        if (now && !was) keyDown(*key);
        if (was && !now) keyUp(*key);
    };
    // Each key is compared with the last call: going from forward to forward and left sends a
    // single key down, for left.
    change(held_.forward, keys.forward, PlayerAction::Forward);
    change(held_.back, keys.back, PlayerAction::Back);
    change(held_.left, keys.left, PlayerAction::Left);
    change(held_.right, keys.right, PlayerAction::Right);
    change(held_.brake, keys.brake, PlayerAction::Brake);
    // Stored last, because the comparisons above need the old state.
    held_ = keys;
}

void BotHands::tapDown(KeyCode key) {
    if (std::optional<SDL_Scancode> code = WindowInput::scancodeFor(KeyBindings::inPlaceOf(key)))
        keyDown(*code);
}

void BotHands::tapUp(KeyCode key) {
    if (std::optional<SDL_Scancode> code = WindowInput::scancodeFor(KeyBindings::inPlaceOf(key)))
        keyUp(*code);
}

void BotHands::keyDown(SDL_Scancode key) {
    if (keys_[key]) return; // held already: a held key repeats nothing the game reads
    // Set before the event goes out, so anything that reads keyboard() while handling it already
    // finds the key down.
    keys_[key] = 1;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = key;
    send(event, 0, 0);
}

void BotHands::keyUp(SDL_Scancode key) {
    if (!keys_[key]) return;
    keys_[key] = 0;
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym.scancode = key;
    send(event, 0, 0);
}

void BotHands::pointerMove(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    send(event, x, y);
}

void BotHands::pointerDown(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    send(event, x, y);
}

void BotHands::pointerUp(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_RELEASED;
    event.button.clicks = 1;
    send(event, x, y);
}

void BotHands::send(SDL_Event& event, float x, float y) {
    const UiLayout& layout = layout_();
    // Canvas units to the window's drawable pixels, from its top-left corner.
    float px = (x - layout.canvas.minX) * layout.pixelsPerUnit;
    // Canvas y grows upward and pixel y downward, hence the subtraction from maxY: with maxY 360
    // and 2 pixels a unit, y 260 lands 200 pixels below the top.
    float py = (layout.canvas.maxY - y) * layout.pixelsPerUnit;
    input_.handle(event, layout, px, py);
}

} // namespace lifesim
