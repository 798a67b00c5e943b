/*
 * Turns SDL events and polled key and gamepad state into game input, by two paths. handle() takes
 * one event, converts its point to canvas units, lets take() act on it and then passes it to the
 * recorder if there is one. updateActions() runs once before a frame and writes the movement input
 * from what is held at that moment. The paths meet in down_, the button or hold control the
 * pointer went down on: pointerDown() sets it, pointerUp() and focusLost() clear it, and
 * updateActions() reads it. Both work on the layout of the frame on screen, whose nodes are
 * searched from last to first so that the topmost answers first.
 */
#include "host/window_input.h"

#include "engine/world.h"
#include "game/progress/key_bindings.h"
#include "host/input_recorder.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lifesim {

namespace {

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
    if (!pad) return 0;
    // SDL axes run from -32768 to 32767, so a full push to the negative side comes out just below
    // -1 and needs the clamp. Values past the dead zone are not rescaled: raw 6553 gives 0, raw
    // 6554 gives about 0.2.
    float v = SDL_GameControllerGetAxis(pad, a) / 32767.f;
    return std::abs(v) < 0.2f ? 0 : std::clamp(v, -1.f, 1.f); // a dead zone around the centre
}

// Whether the player can see the node: some of it on the screen, not faded out.
bool onScreen(const UiNode& node, const UiLayout& layout) {
    const CanvasRect &r = node.rect, &screen = layout.canvas;
    // The comparisons are strict, so a panel slid exactly to the edge (its minX equal to the
    // screen's maxX) is off screen.
    bool overlaps = r.maxX > screen.minX && r.minX < screen.maxX && r.maxY > screen.minY &&
                    r.minY < screen.maxY;
    return overlaps && node.alpha > 0.01f;
}

// A modal panel on screen: nothing drawn under it takes a click or a key.
bool blocksBelow(const UiNode& node, const UiLayout& layout) {
    return node.modal && onScreen(node, layout);
}

// The stronger of two inputs for one action.
float stronger(float a, float b) {
    // The sign is kept: 0.3 against -0.8 gives -0.8. On a tie the first argument wins, so callers
    // pass the keyboard first.
    return std::abs(b) > std::abs(a) ? b : a;
}

} // namespace

WindowInput::~WindowInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

std::optional<KeyCode> WindowInput::keyFor(SDL_Scancode code) {
    // The offset arithmetic needs the letters, and below the digits 1 to 9, to be consecutive in
    // both enums. SDL puts 0 after 9, so it has its own case.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return KeyCode(int(KeyCode::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return KeyCode(int(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // a phone's back key
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    default: return std::nullopt;
    }
}

std::optional<SDL_Scancode> WindowInput::scancodeFor(KeyCode key) {
    // The inverse of keyFor(), built once on the first call, so a key added there is found here
    // too.
    static const std::array<SDL_Scancode, size_t(KeyCode::Count)> table = [] {
        std::array<SDL_Scancode, size_t(KeyCode::Count)> t{};
        // Counting down lets the lowest scancode write last: Escape and the phone's back key both
        // map to KeyCode::Escape, and Escape's lower scancode stays. Scancode 0 is left out
        // because it marks an empty slot.
        for (int code = SDL_NUM_SCANCODES - 1; code > 0; --code) // the first scancode wins
            if (std::optional<KeyCode> k = keyFor(SDL_Scancode(code)))
                t[size_t(*k)] = SDL_Scancode(code);
        return t;
    }();
    size_t i = size_t(key);
    if (i >= table.size() || table[i] == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return table[i];
}

KeyCode WindowInput::shortcutFor(KeyCode key) {
    // Scene data names the shortcuts by the actions' default keys: a chosen key presses its
    // action's, and a default key given away presses none.
    if (std::optional<PlayerAction> action = KeyBindings::actionOf(key))
        return KeyBindings::info(*action).defaultKey;
    // Reached by keys that no action uses now. If the action whose default is E has moved to F, F
    // has already returned E above and E gives None here; a key that is no action's default passes
    // through as itself.
    for (const ActionInfo& a : KeyBindings::actions())
        if (a.defaultKey == key) return KeyCode::None;
    return key;
}

WindowInput::Hit WindowInput::hitTest(const UiLayout& layout, float x, float y) const {
    for (auto it = layout.nodes.rbegin(); it != layout.nodes.rend(); ++it) {
        if (it->alpha <= 0.01f) continue; // faded out: not there to be clicked
        if (!it->rect.contains(x, y)) {
            // A modal panel stops the search even when the point is outside its rectangle, so a
            // click beside a dialog reaches nothing under it.
            if (blocksBelow(*it, layout)) return {};
            continue;
        }
        const GameObject* o = it->object;
        // A hold control must sit on the hit object itself and goes before a button, while a
        // button is also looked for among the parents.
        if (auto* hold = o->getComponent<HoldControl>(); hold && hold->isActiveAndEnabled())
            return {nullptr, hold, it->rect};
        // The button of this object or of the nearest object above it (a button's picture).
        for (const GameObject* up = o; up; up = up->parent())
            if (auto* button = up->getComponent<Button>(); button && button->isActiveAndEnabled())
                return {button, nullptr, it->rect};
        // A visible picture takes the click; texts and empty space let it through.
        const Image* image = o->getComponent<Image>();
        // The picture's own alpha and the node's multiply: 0.1 on a node at 0.05 gives 0.005,
        // which lets the click through.
        if ((image && image->isActiveAndEnabled() && image->color.a * it->alpha > 0.01f) ||
            o->getComponent<RawImage>() || blocksBelow(*it, layout))
            return {};
    }
    return {};
}

void WindowInput::pointerDown(const UiLayout& layout, float x, float y) {
    pointerX_ = x, pointerY_ = y;
    // Calling an empty std::function throws, so the hooks are tested before use.
    if (ads_.covering && ads_.covering()) {
        if (ads_.clickClose) ads_.clickClose(x, y);
        return;
    }
    Hit hit = hitTest(layout, x, y);
    if (hit.button && !hit.button->canBePressed()) return; // a disabled button: nothing happens
    if (hit.button || hit.hold) down_ = hit;
}

void WindowInput::pointerMove(float x, float y) {
    pointerX_ = x, pointerY_ = y;
}

void WindowInput::pointerUp(const UiLayout& layout, float x, float y) {
    pointerX_ = x, pointerY_ = y;
    std::optional<Hit> down = std::move(down_);
    // Moving from an optional leaves it engaged, so this reset is what marks the pointer as up. It
    // comes before press(), so whatever the press sets off finds nothing held.
    down_.reset();
    if (!down || !down->button) return;
    Hit now = hitTest(layout, x, y);
    if (now.button == down->button) down->button->press();
}

const Button* WindowInput::pressedButton() const {
    return down_ ? down_->button.get() : nullptr;
}

const HoldControl* WindowInput::heldControl() const {
    return down_ ? down_->hold.get() : nullptr;
}

void WindowInput::stickPush(float& x, float& y) const {
    x = y = 0;
    if (!down_ || !down_->hold) return;
    const CanvasRect& r = down_->rect;
    // The rectangle is the one saved at the press, so the centre stays put during the hold. With x
    // from 100 to 300, a pointer at 250 gives (250 - 200) / 100 = 0.5. The floor of 1 prevents
    // division by zero, and a corner push of (1, 1) is scaled back to about (0.71, 0.71).
    x = (pointerX_ - (r.minX + r.maxX) / 2) / std::max(r.width() / 2, 1.f);
    y = (pointerY_ - (r.minY + r.maxY) / 2) / std::max(r.height() / 2, 1.f);
    if (float length = std::sqrt(x * x + y * y); length > 1) x /= length, y /= length;
}

bool WindowInput::pressShortcut(KeyCode key, const UiLayout& layout) {
    for (auto it = layout.nodes.rbegin(); it != layout.nodes.rend(); ++it) {
        if (!onScreen(*it, layout)) continue; // a panel slid away or faded out is not there
        const GameObject* o = it->object;
        auto* shortcut = o->getComponent<KeyShortcut>();
        auto* button = o->getComponent<Button>();
        // A match that cannot be pressed does not end the search, and neither does an ordinary
        // picture, unlike in hitTest(). A modal panel does, after its own shortcut has been tried.
        if (shortcut && shortcut->isActiveAndEnabled() && shortcut->key == key && button &&
            button->canBePressed())
            return button->press();
        if (blocksBelow(*it, layout)) return false;
    }
    return false;
}

void WindowInput::focusLost(const UiLayout& layout) {
    // Ends a held control and cancels a half-made click, so a later release presses nothing.
    down_.reset();
    std::vector<Ref<Button>> buttons;
    for (const UiNode& node : layout.nodes) {
        auto* shortcut = node.object->getComponent<KeyShortcut>();
        auto* button = node.object->getComponent<Button>();
        if (shortcut && shortcut->isActiveAndEnabled() && shortcut->onFocusLost && button)
            buttons.push_back(button);
    }
    // Buttons are gathered first and looked up again here, since an earlier press may have removed
    // or disabled a later one.
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.get(); button && button->canBePressed()) button->press();
}

void WindowInput::handle(const SDL_Event& event, const UiLayout& layout, float px, float py) {
    // While a bot plays the focus means nothing to the game: not taken, not recorded.
    if (!focusLossPauses_ && event.type == SDL_WINDOWEVENT &&
        event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        return;
    float x = 0, y = 0;
    layout.toCanvas(px, py, x, y);
    // take() may close the ad, so the recorder gets the covering state from before and after it.
    const bool adBefore = adCovering();
    take(event, layout, x, y);
    if (recorder_)
        recorder_->event(world_.frameCount(), event, layout, x, y, adBefore, adCovering());
}

void WindowInput::take(const SDL_Event& event, const UiLayout& layout, float x, float y) {
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focusLossPauses_) focusLost(layout);
        break;
    case SDL_KEYDOWN: {
        // Without this, holding a key down would queue it and press its button again at every
        // repeat.
        if (event.key.repeat) break;
        if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
            fullscreen_ = true;
            break;
        }
        std::optional<KeyCode> key = keyFor(event.key.keysym.scancode);
        if (!key) break;
        if (ads_.covering && ads_.covering()) {
            // Going through shortcutFor() makes a key chosen in place of Escape close the ad as
            // well. Other keys are dropped here and never queued.
            if (shortcutFor(*key) == KeyCode::Escape && ads_.closeByKey) ads_.closeByKey();
            break;
        }
        world_.queueKey(*key);
        // A key that presses no button has still gone to the game, as every key does. The brake
        // is held, never a press.
        KeyCode shortcut = shortcutFor(*key);
        if (shortcut != KeyCode::None && shortcut != KeyCode::Space)
            (void)pressShortcut(shortcut, layout);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) pointerDown(layout, x, y);
        break;
    case SDL_MOUSEMOTION: pointerMove(x, y); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) pointerUp(layout, x, y);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // The first pad opened is kept and later ones are ignored while it is open.
        if (!pad_) pad_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The event may concern another device, so the open pad itself is asked whether it is
        // still attached.
        if (pad_ && SDL_GameControllerGetAttached(pad_) == SDL_FALSE) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: {
        if (ads_.covering && ads_.covering()) {
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B && ads_.closeByKey)
                ads_.closeByKey();
            break;
        }
        // The pad's buttons only press what is on screen: with nothing to press they do nothing.
        auto b = SDL_GameControllerButton(event.cbutton.button);
        // The default keys are passed directly, without shortcutFor(), so the player's keyboard
        // choices do not change the pad's buttons.
        if (b == SDL_CONTROLLER_BUTTON_A) (void)pressShortcut(KeyCode::E, layout);
        if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_START)
            (void)pressShortcut(KeyCode::Escape, layout);
        break;
    }
    default: break;
    }
}

void WindowInput::updateActions(const UiLayout&) {
    // SDL refreshes this array as events are pumped, so the frame's events must be polled before
    // this call.
    const Uint8* real = realKeys_ ? SDL_GetKeyboardState(nullptr) : nullptr;
    const Uint8* bot = botKeys_;
    auto down = [real, bot](KeyCode key) {
        std::optional<SDL_Scancode> k = scancodeFor(key);
        return k && ((real && real[*k]) || (bot && bot[*k]));
    };
    auto held = [&down](PlayerAction action) {
        return down(KeyBindings::key(action)) || down(KeyBindings::info(action).secondKey);
    };
    auto axisOf = [&held](PlayerAction plus, PlayerAction minus) {
        // Opposite keys held together cancel out to 0.
        return (held(plus) ? 1.f : 0.f) - (held(minus) ? 1.f : 0.f);
    };
    float right = axisOf(PlayerAction::Right, PlayerAction::Left);
    float forward = axisOf(PlayerAction::Forward, PlayerAction::Back);
    bool brake = held(PlayerAction::Brake);

    PadState pad;
    if (padOverride_) {
        pad = *padOverride_;
    } else {
        pad.leftX = axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        // SDL's stick y grows downwards; the game's grows upwards.
        pad.leftY = -axis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
        pad.triggerLeft = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        pad.triggerRight = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        pad.brakeButton = pad_ && SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_X);
    }
    // Recorded on change alone; lastPad_ starts at rest, so an untouched pad writes nothing.
    if (recorder_ && pad != lastPad_) recorder_->pad(world_.frameCount(), pad);
    lastPad_ = pad;
    float padX = pad.leftX, padY = pad.leftY;
    float pedals = pad.triggerRight - pad.triggerLeft;
    if (pad.brakeButton) brake = true;

    // The player's input takes the actions over while it is in use and sets them back to rest
    // once when it is let go; otherwise they stay as a script or the autoplay bot left them.
    bool playerActive = right != 0 || forward != 0 || brake || padX != 0 || padY != 0 ||
                        pedals != 0 || (down_ && down_->hold);
    // In the first frame after letting go, playerWasActive_ is still true, so the zeros below are
    // written once; the next idle frame returns here.
    if (!playerActive && !playerWasActive_) return;
    playerWasActive_ = playerActive;

    InputActions& input = world_.inputActions();
    input.moveX = stronger(right, padX);
    input.moveY = stronger(forward, padY);
    input.steer = stronger(right, padX);
    // With no key held, pedals at 0.5 and the stick at -0.7 give -0.7.
    input.throttle = stronger(forward, stronger(pedals, padY));
    input.brake = brake;

    // Comes last so that a held control overrides keys and pad. It replaces just its own fields:
    // "steer" leaves moveX as set above, and "brake" can set the brake but not release it.
    if (down_ && down_->hold) {
        const HoldControl& hold = *down_->hold;
        if (hold.action == "stick") {
            float dx = 0, dy = 0;
            stickPush(dx, dy);
            input.moveX = input.steer = dx;
            input.moveY = input.throttle = dy;
        } else if (hold.action == "steer") {
            input.steer = hold.value;
        } else if (hold.action == "throttle") {
            input.throttle = hold.value;
        } else if (hold.action == "brake") {
            input.brake = true;
        }
    }
}

} // namespace lifesim
