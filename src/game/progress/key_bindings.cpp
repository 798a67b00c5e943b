/*
 * Resolves actions to keys and back from a fixed table of defaults and the numbers in the store.
 * Nothing is cached here: lookups in both directions go through key(), which asks the store each
 * time, so a new binding counts from the next call. bind() tests a key against the other actions
 * before it writes.
 */
#include "game/progress/key_bindings.h"

#include "platform/key_value_store.h"

namespace lifesim {

namespace {

using enum KeyCode;

// Rows must stay in the enum's order, because info() indexes by the action's value.
constexpr std::array<ActionInfo, size_t(PlayerAction::Count)> kActions = {{
    {PlayerAction::Forward, "forward", "Walk forward / throttle", W, UpArrow,
     "Left stick, right trigger"},
    {PlayerAction::Back, "back", "Walk back / reverse", S, DownArrow, "Left stick, left trigger"},
    {PlayerAction::Left, "left", "Walk left / steer left", A, LeftArrow, "Left stick"},
    {PlayerAction::Right, "right", "Walk right / steer right", D, RightArrow, "Left stick"},
    {PlayerAction::Brake, "brake", "Brake", Space, None, "X"},
    {PlayerAction::GetIn, "getIn", "Get in / pick up", E, None, "A"},
    {PlayerAction::Pause, "pause", "Pause / back", Escape, None, "B, Start"},
    {PlayerAction::Skip, "skip", "Skip / OK", Return, None, "-"},
}};

bool valid(int code) {
    return code > int(None) && code < int(Count);
}

} // namespace

const std::array<ActionInfo, size_t(PlayerAction::Count)>& KeyBindings::actions() {
    return kActions;
}

const ActionInfo& KeyBindings::info(PlayerAction action) {
    return kActions[size_t(action)];
}

std::string KeyBindings::storeKey(PlayerAction action) {
    return "settings.key." + std::string(info(action).id);
}

KeyCode KeyBindings::key(PlayerAction action) {
    const ActionInfo& a = info(action);
    int stored = KeyValueStore::shared().getInt(storeKey(action), int(a.defaultKey));
    return valid(stored) ? KeyCode(stored) : a.defaultKey;
}

bool KeyBindings::isKeyOf(PlayerAction action, KeyCode k) {
    // Actions without a second key hold None there, so without the first test None would match
    // Brake.
    return k != None && (key(action) == k || info(action).secondKey == k);
}

std::optional<PlayerAction> KeyBindings::actionOf(KeyCode k) {
    // If stored keys collide, the earlier row wins.
    for (const ActionInfo& a : kActions)
        if (isKeyOf(a.action, k)) return a.action;
    return std::nullopt;
}

Status KeyBindings::bind(PlayerAction action, KeyCode k) {
    if (!valid(int(k))) return fail("no key was given");
    // With the defaults, E for Brake is refused because GetIn holds it. The action itself is
    // skipped, so choosing its present key again succeeds.
    for (const ActionInfo& a : kActions)
        if (a.action != action && isKeyOf(a.action, k))
            return fail(keyLabel(k) + " is taken by " + std::string(a.label));
    KeyValueStore::shared().setInt(storeKey(action), int(k));
    KeyValueStore::shared().flush();
    return {};
}

// Only default keys are translated: with Forward moved to I, W gives I, while the up arrow comes
// back unchanged.
KeyCode KeyBindings::inPlaceOf(KeyCode k) {
    for (const ActionInfo& a : kActions)
        if (a.defaultKey == k) return key(a.action);
    return k;
}

// Writes the defaults as ordinary choices, then flushes once for the whole set.
void KeyBindings::reset() {
    for (const ActionInfo& a : kActions)
        KeyValueStore::shared().setInt(storeKey(a.action), int(a.defaultKey));
    KeyValueStore::shared().flush();
}

std::string KeyBindings::keyLabel(KeyCode k) {
    switch (k) {
    case UpArrow: return "Up arrow";
    case DownArrow: return "Down arrow";
    case LeftArrow: return "Left arrow";
    case RightArrow: return "Right arrow";
    case LeftShift: return "Left Shift";
    case RightShift: return "Right Shift";
    case LeftControl: return "Left Ctrl";
    case RightControl: return "Right Ctrl";
    default: break;
    }
    // Relies on the digit codes being consecutive: Alpha7 lies 7 past Alpha0 and gives "7".
    if (k >= Alpha0 && k <= Alpha9) return std::string(1, char('0' + (int(k) - int(Alpha0))));
    return std::string(keyName(k));
}

} // namespace lifesim
