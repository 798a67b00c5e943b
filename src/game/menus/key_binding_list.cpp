#include "game/menus/key_binding_list.h"

#include "platform/engine.h"

namespace lifesim {

namespace {

std::string keysText(const ActionInfo& action) {
    std::string text = KeyBindings::keyLabel(KeyBindings::key(action.action));
    if (action.secondKey != KeyCode::None && action.secondKey != KeyBindings::key(action.action))
        text += ", " + KeyBindings::keyLabel(action.secondKey);
    return text;
}

constexpr const char* kHint = "Click a key to change it";

} // namespace

void KeyBindingList::onEnabled() {
    waiting_.reset();
    message_ = kHint;
    show();
}

void KeyBindingList::onDisabled() {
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
    waiting_ = PlayerAction(row);
    const ActionInfo& action = KeyBindings::info(*waiting_);
    message_ = "Press the new key for " + std::string(action.label) + ", or " +
               KeyBindings::keyLabel(KeyBindings::key(PlayerAction::Pause)) + " to leave it";
    show();
}

void KeyBindingList::Defaults() {
    KeyBindings::reset();
    waiting_.reset();
    message_ = "The keys are back to their defaults";
    show();
}

void KeyBindingList::onUpdate() {
    if (!waiting_) return;
    for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Count); ++k) {
        if (!engine().keyDown(KeyCode(k))) continue;
        const std::string label(KeyBindings::info(*waiting_).label);
        if (Status bound = KeyBindings::bind(*waiting_, KeyCode(k)); !bound) {
            message_ = bound.error() + ": press another key";
            show();
            return; // still waiting
        }
        message_ = label + ": " + KeyBindings::keyLabel(KeyCode(k));
        waiting_.reset();
        show();
        return;
    }
}

void KeyBindingList::show() {
    const auto& actions = KeyBindings::actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const ActionInfo& action = actions[i];
        if (i < ActionLabels.size() && ActionLabels[i])
            ActionLabels[i]->text = std::string(action.label);
        if (i < KeyLabels.size() && KeyLabels[i])
            KeyLabels[i]->text = waiting_ == action.action ? "Press a key" : keysText(action);
        if (i < PadLabels.size() && PadLabels[i]) PadLabels[i]->text = std::string(action.pad);
    }
    if (Message) Message->text = message_;
}

} // namespace lifesim
