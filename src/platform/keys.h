// Keyboard keys as the game names them. Scene data and scripts write a key by its name ("Alpha7",
// "Escape") or, for the digit row, by the digit alone ("7").
#pragma once

#include <optional>
#include <string_view>

namespace lifesim {

enum class KeyCode {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

std::string_view keyName(KeyCode key);
std::optional<KeyCode> parseKey(std::string_view text);

} // namespace lifesim
