// The keys the player has chosen for the actions, kept in the store beside the other settings
// under keys of their own, "settings.key.<action>" (the key's number, as KeyCode counts them; a
// key missing, out of range or none reads as the action's default). The defaults are the keys the
// game has always had; the arrows stay the walking keys' second keys whatever is chosen. The
// gamepad's buttons are fixed and only shown.
//
//   action    default  second      gamepad
//   forward   W        Up arrow    left stick, right trigger
//   back      S        Down arrow  left stick, left trigger
//   left      A        Left arrow  left stick
//   right     D        Right arrow left stick
//   brake     Space                X
//   getIn     E                    A
//   pause     Escape               B, Start
//   skip      Return
#pragma once

#include "platform/keys.h"
#include "platform/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lifesim {

enum class PlayerAction { Forward, Back, Left, Right, Brake, GetIn, Pause, Skip, Count };

struct ActionInfo {
    PlayerAction action;
    std::string_view id;    // the store key's last part
    std::string_view label; // as the settings panel shows it
    KeyCode defaultKey;
    KeyCode secondKey; // None when the action has one key
    std::string_view pad;
};

struct KeyBindings {
    static const std::array<ActionInfo, size_t(PlayerAction::Count)>& actions();
    static const ActionInfo& info(PlayerAction action);
    static std::string storeKey(PlayerAction action);

    // The key chosen for the action (its default when none is).
    static KeyCode key(PlayerAction action);
    // Whether the key is one of the action's keys now (the chosen one or the second).
    static bool isKeyOf(PlayerAction action, KeyCode key);
    // The action the key belongs to now, if any.
    static std::optional<PlayerAction> actionOf(KeyCode key);
    // Chooses the key for the action and keeps it. A key of another action is refused, naming
    // that action; so is no key at all.
    [[nodiscard]] static Status bind(PlayerAction action, KeyCode key);
    // What stands for a default key now: the key chosen for its action (a script's `tap E` is
    // the get-in key, whichever it is); any other key as it is.
    static KeyCode inPlaceOf(KeyCode key);
    // Every action back to its default key.
    static void reset();

    // A key as the player reads it ("W", "Up arrow", "7").
    static std::string keyLabel(KeyCode key);
};

} // namespace lifesim
