// A typewriter: types a message into a text label letter by letter. Each letter is appended, then
// the typewriter waits one frame and letterPause seconds of scaled time, so a pause freezes it.
// Letters are whole UTF-8 characters: a label never shows half of one.
//
// A new typeText clears the label but does not stop a sequence already typing: both append their
// letters until each has typed its own message. The typing holds the label weakly: a label that
// goes away meanwhile ends it.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

class AutoType : public Component {
    LIFESIM_COMPONENT(AutoType)
public:
    float letterPause = 0.2f; // seconds after each letter

private:
    std::string message; // the text being typed

public:
    // Types messg into txt, from an empty label.
    void typeText(Text* txt, std::string messg);
    Sequence TypeText(Ref<Text> txt);

    static void describe(Describe<AutoType>& d) { d.field("letterPause", &AutoType::letterPause); }
};

} // namespace lifesim
