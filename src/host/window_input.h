// What a person does at the window, turned into the game's input between frames:
//   - keys that the game reads go down in the next frame (World::queueKey);
//   - WASD and the arrows walk and drive, Space brakes, a gamepad's sticks and triggers do the
//     same (World::inputActions), or the keys the player has chosen (game/progress/key_bindings.h);
//   - a key with a KeyShortcut presses its button (E for pick-up and get-in, Escape for pause
//     and back, or the keys chosen for them), the topmost one on screen that can be pressed (not
//     one slid off the screen or faded out); a gamepad's A is E, B and Start are Escape;
//   - a click or a touch presses the topmost button under it when it is let go over the same
//     button; anything drawn above a button (a panel, a lock) takes the click instead, and a
//     modal panel (platform/ui/ui_layer.h) takes every click and key meant for what lies under it;
//   - the HUD's HoldControls write the input while they are held;
//   - losing the focus presses the buttons whose KeyShortcut asks for it (the pause button).
// A full-screen ad takes every click and key but its close control.
#pragma once

#include "platform/keys.h"
#include "platform/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_control.h"
#include "render/ui_layout.h"

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <optional>

namespace lifesim {

class World;
class InputRecorder;

// What the gamepad gives the player's input: the left stick (y up), the triggers, the brake
// button, after the dead zone.
struct PadState {
    float leftX = 0, leftY = 0, triggerLeft = 0, triggerRight = 0;
    bool brakeButton = false;
    bool operator==(const PadState&) const = default;
};

class WindowInput {
public:
    // The ad on screen: whether one covers the screen, and a close that reports whether the
    // point (canvas units) hit its control.
    struct AdScreen {
        std::function<bool()> covering;
        std::function<bool(float x, float y)> clickClose;
        std::function<bool()> closeByKey;
    };

    WindowInput(World& world, AdScreen ads) : world_(world), ads_(std::move(ads)) {}
    ~WindowInput();

    // One event; the layout is that of the frame on screen, pixels are drawable pixels.
    void handle(const SDL_Event& event, const UiLayout& layout, float px, float py);
    // Once before each frame: writes the player's movement input.
    void updateActions(const UiLayout& layout);

    bool quitAsked() const { return quit_; }
    bool fullscreenAsked() {
        bool asked = fullscreen_;
        fullscreen_ = false;
        return asked;
    }
    const Button* pressedButton() const;
    // The on-screen control held down, if any, and where a held stick is pushed (-1 to 1, y up).
    const HoldControl* heldControl() const;
    void stickPush(float& x, float& y) const;
    // Presses the topmost pressable button whose shortcut is the key; false when none.
    [[nodiscard]] bool pressShortcut(KeyCode key, const UiLayout& layout);
    void focusLost(const UiLayout& layout);
    // Whether the window losing the focus pauses the game (it does unless a bot plays: the bot's
    // keys and clicks reach the game whether the window has the focus or not, and nobody would
    // be there to resume).
    void setFocusLossPauses(bool pauses) { focusLossPauses_ = pauses; }

    static std::optional<KeyCode> keyFor(SDL_Scancode code);
    // The keyboard's key for a game key (the first of them, for Escape), if it has one.
    static std::optional<SDL_Scancode> scancodeFor(KeyCode key);
    // The shortcut a key presses (platform/ui/key_shortcut.h), under the player's chosen keys:
    // scene data names the actions' default keys. None: it presses none.
    static KeyCode shortcutFor(KeyCode key);

    // The keys held for the game: the bot's keyboard (held keys by scancode, as
    // SDL_GetKeyboardState gives them), with the real one too or alone.
    void useKeyboard(const Uint8* keys, bool realKeysToo) {
        botKeys_ = keys;
        realKeys_ = realKeysToo;
    }
    // The button a click at the point (canvas units) would press, if any.
    const Button* buttonAt(const UiLayout& layout, float x, float y) const {
        return hitTest(layout, x, y).button.get();
    }
    bool adCovering() const { return ads_.covering && ads_.covering(); }

    // Every input taken from now on goes to the recorder too (null: none).
    void record(InputRecorder* recorder) { recorder_ = recorder; }
    // The gamepad's state from a recording instead of the pad (none: the pad's own).
    void setPad(std::optional<PadState> pad) { padOverride_ = pad; }

private:
    struct Hit {
        Ref<Button> button;
        Ref<HoldControl> hold;
        CanvasRect rect;
    };
    Hit hitTest(const UiLayout& layout, float x, float y) const;
    void take(const SDL_Event& event, const UiLayout& layout, float x, float y);
    void pointerDown(const UiLayout& layout, float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(const UiLayout& layout, float x, float y);

    World& world_;
    AdScreen ads_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool focusLossPauses_ = true;
    bool playerWasActive_ = false; // the player moved, steered or braked last frame
    // What the pointer went down on.
    std::optional<Hit> down_;
    float pointerX_ = 0, pointerY_ = 0;
    SDL_GameController* pad_ = nullptr;
    std::optional<PadState> padOverride_;
    PadState lastPad_;
    InputRecorder* recorder_ = nullptr;
    const Uint8* botKeys_ = nullptr;
    bool realKeys_ = true;
};

} // namespace lifesim
