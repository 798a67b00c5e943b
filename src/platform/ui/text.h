// A text label.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Text : public Component {
    LIFESIM_COMPONENT(Text)
public:
    std::string text;

    static void describe(Describe<Text>& d) { d.field("text", &Text::text); }
};

} // namespace lifesim
