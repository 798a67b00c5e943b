/*
 * Rebinds the game's keys from a settings page, with waiting_ (the action that wants a key) and
 * message_ as the only state of its own. Choose starts a wait, onUpdate then polls the keyboard
 * each frame and hands the pressed key to KeyBindings, and a refused key leaves the wait running.
 * Whatever changes the state ends in show(), which rewrites the labels from KeyBindings and these
 * two members, so labels are never edited piecemeal.
 */
#include "game/menus/key_binding_list.h"

#include "platform/engine.h"
#include "platform/texts.h"

#include <optional>

namespace lifesim {

namespace {

// A key as the player reads it, in the player's language: the keys with a name of their own from
// the language table, letters and digits as they are.
std::string keyText(Texts& texts, KeyCode key) {
    const char* name = nullptr;
    switch (key) {
    case KeyCode::UpArrow: name = "keys.name.up"; break;
    case KeyCode::DownArrow: name = "keys.name.down"; break;
    case KeyCode::LeftArrow: name = "keys.name.left"; break;
    case KeyCode::RightArrow: name = "keys.name.right"; break;
    case KeyCode::LeftShift: name = "keys.name.leftShift"; break;
    case KeyCode::RightShift: name = "keys.name.rightShift"; break;
    case KeyCode::LeftControl: name = "keys.name.leftCtrl"; break;
    case KeyCode::RightControl: name = "keys.name.rightCtrl"; break;
    case KeyCode::Space: name = "keys.name.space"; break;
    case KeyCode::Escape: name = "keys.name.escape"; break;
    case KeyCode::Return: name = "keys.name.return"; break;
    default: break;
    }
    return name ? texts.text(name) : KeyBindings::keyLabel(key);
}

std::string actionText(Texts& texts, const ActionInfo& action) {
    return texts.text("keys.action." + std::string(action.id));
}

std::string keysText(Texts& texts, const ActionInfo& action) {
    std::string text = keyText(texts, KeyBindings::key(action.action));
    // The second key is left out when there is none or when the player has bound the main key to
    // that same key, so one key is not listed twice.
    if (action.secondKey != KeyCode::None && action.secondKey != KeyBindings::key(action.action))
        text += ", " + keyText(texts, action.secondKey);
    return text;
}

} // namespace

void KeyBindingList::onEnabled() {
    waiting_.reset();
    message_ = engine().texts().text("keys.hint");
    show();
}

void KeyBindingList::onDisabled() {
    // Without this, waiting() would still report an action after the page has closed.
    waiting_.reset();
}

void KeyBindingList::Open() {
    gameObject().setActive(true);
    show();
}

void KeyBindingList::Close() {
    gameObject().setActive(false);
}

void KeyBindingList::Choose(int row) {
    if (row < 0 || row >= int(PlayerAction::Count)) {
        logError("has no action " + std::to_string(row) + " (0 to " +
                 std::to_string(int(PlayerAction::Count) - 1) + ")");
        return;
    }
    // The row number is cast straight to the enumerator, while show() fills rows by their index in
    // KeyBindings::actions(), so the two orders have to agree.
    waiting_ = PlayerAction(row);
    Texts& texts = engine().texts();
    message_ = texts.text("keys.waiting", {actionText(texts, KeyBindings::info(*waiting_)),
                                           keyText(texts, KeyBindings::key(PlayerAction::Pause))});
    show();
}

void KeyBindingList::Defaults() {
    KeyBindings::reset();
    // A wait left running would bind the next key pressed over the defaults just restored.
    waiting_.reset();
    message_ = engine().texts().text("keys.reset");
    show();
}

void KeyBindingList::onUpdate() {
    if (!waiting_) return;
    // Starts past None. If several keys go down in one frame, the lowest KeyCode is the one
    // handled, as both outcomes below return.
    for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Count); ++k) {
        if (!engine().keyDown(KeyCode(k))) continue;
        Texts& texts = engine().texts();
        // Looked up before binding, so a refusal can name the action that holds the key.
        const std::optional<PlayerAction> holder = KeyBindings::actionOf(KeyCode(k));
        if (Status bound = KeyBindings::bind(*waiting_, KeyCode(k)); !bound) {
            // Taken by another action (no key at all cannot come from a key press).
            message_ =
                holder ? texts.text("keys.taken", {keyText(texts, KeyCode(k)),
                                                   actionText(texts, KeyBindings::info(*holder))})
                       : bound.error();
            show();
            return; // still waiting
        }
        // Built before waiting_ is cleared, because it reads the action from it.
        message_ = texts.text("keys.chosen", {actionText(texts, KeyBindings::info(*waiting_)),
                                              keyText(texts, KeyCode(k))});
        waiting_.reset();
        show();
        return;
    }
}

void KeyBindingList::show() {
    Texts& texts = engine().texts();
    const auto& actions = KeyBindings::actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionInfo& action = actions[i];
        // The label lists may be shorter than the action list or have empty entries; those texts
        // are skipped.
        if (i < ActionLabels.size() && ActionLabels[i])
            ActionLabels[i]->text = actionText(texts, action);
        // An empty waiting_ equals no action, so without a wait each row shows its keys.
        if (i < KeyLabels.size() && KeyLabels[i])
            KeyLabels[i]->text =
                waiting_ == action.action ? texts.text("keys.press") : keysText(texts, action);
        if (i < PadLabels.size() && PadLabels[i])
            PadLabels[i]->text = texts.text("keys.pad." + std::string(action.id));
    }
    if (Message) Message->text = message_;
}

} // namespace lifesim
