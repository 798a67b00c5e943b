// A message shown when the driven car arrives: the car ("player") entering the volume puts
// InsString on the message label and shows its panel for 5 s, after which the panel hides and the
// volume's object deactivates itself for good. A car leaving within those 5 s starts the timer
// again, but that second timer only shows the panel already shown: it ends when the first one
// deactivates the object, so the message goes 5 s after the first entry.
#pragma once

#include "platform/object.h"
#include "platform/ui/text.h"

#include <string>

namespace lifesim {

class ShowMsgScript : public Component {
    LIFESIM_COMPONENT(ShowMsgScript)
public:
    Ref<Text> InstText;    // the message label; its parent object is the message panel
    std::string InsString; // the message

    Sequence DelayInsText();

    static void describe(Describe<ShowMsgScript>& d) {
        d.field("InstText", &ShowMsgScript::InstText).text("InsString", &ShowMsgScript::InsString);
        d.op("DelayInsText", &ShowMsgScript::DelayInsText);
    }

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // The message panel: the parent of InstText; null, with an error line, when there is none.
    GameObject* messagePanel() const;
};

} // namespace lifesim
