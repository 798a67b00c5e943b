// The keys page of the settings panel: every action with its keys and its gamepad buttons, in the
// order of KeyBindings::actions(). Pressing an action's key button waits for the next key, which
// becomes the action's key and is kept at once (game/progress/key_bindings.h); a key of another
// action is refused, and the message says which action has it. The pause key (Escape by default)
// presses the page's close button as it always does, so it ends the wait without choosing.
//
// Scene data lays the rows out: three texts a row, and a button on each key text whose click
// calls Choose with the row's number.
#pragma once

#include "game/progress/key_bindings.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

#include <optional>
#include <string>
#include <vector>

namespace lifesim {

class KeyBindingList : public Component {
    LIFESIM_COMPONENT(KeyBindingList)
public:
    std::vector<Ref<Text>> ActionLabels; // what the action does
    std::vector<Ref<Text>> KeyLabels;    // its keys, or that it waits for one
    std::vector<Ref<Text>> PadLabels;    // its gamepad buttons
    Ref<Text> Message;                   // what to do, or why a key was refused

    void Open();
    void Close();
    void Choose(int row);
    void Defaults();

    // The action waiting for its new key, if any.
    std::optional<PlayerAction> waiting() const { return waiting_; }

    static void describe(Describe<KeyBindingList>& d) {
        d.field("ActionLabels", &KeyBindingList::ActionLabels)
            .field("KeyLabels", &KeyBindingList::KeyLabels)
            .field("PadLabels", &KeyBindingList::PadLabels)
            .field("Message", &KeyBindingList::Message);
        d.op("Open", &KeyBindingList::Open)
            .op("Close", &KeyBindingList::Close)
            .op("Choose", &KeyBindingList::Choose)
            .op("Defaults", &KeyBindingList::Defaults);
    }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    void show();
    std::optional<PlayerAction> waiting_;
    std::string message_;
};

} // namespace lifesim
