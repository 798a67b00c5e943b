/*
 * Turns key codes into names and names back into key codes through one table. A name's position in
 * the table is its key's numeric value, so a change to KeyCode needs the same change at the same
 * place here.
 */
#include "platform/keys.h"

#include <array>
#include <string>

namespace lifesim {

namespace {
// The array takes its size from KeyCode::Count, so a name left out at the end still compiles and
// leaves an empty string there.
constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None",        "Alpha0",     "Alpha1",  "Alpha2",    "Alpha3",    "Alpha4",     "Alpha5",
    "Alpha6",      "Alpha7",     "Alpha8",  "Alpha9",    "A",         "B",          "C",
    "D",           "E",          "F",       "G",         "H",         "I",          "J",
    "K",           "L",          "M",       "N",         "O",         "P",          "Q",
    "R",           "S",          "T",       "U",         "V",         "W",          "X",
    "Y",           "Z",          "Space",   "Return",    "Escape",    "Backspace",  "Tab",
    "LeftArrow",   "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl",
    "RightControl"};
} // namespace

std::string_view keyName(KeyCode key) {
    size_t i = size_t(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> parseKey(std::string_view text) {
    // A bare digit is shorthand: "7" gives Alpha0 + 7, which relies on the ten digit keys being
    // consecutive.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return KeyCode(int(KeyCode::Alpha0) + (text[0] - '0'));
    // Starts after "None", so that text gives no key. The comparison is case-sensitive.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == text) return KeyCode(i);
    return std::nullopt;
}

} // namespace lifesim
