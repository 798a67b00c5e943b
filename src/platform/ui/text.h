// A text label. How it is drawn is scene data too: the size of its letters in canvas units, their
// colour, a bold face, and the alignment of its lines in the label's rectangle (UIRect).
#pragma once

#include "platform/object.h"

namespace lifesim {

class Text : public Component {
    LIFESIM_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 36;              // canvas units from one line to the next, roughly
    Color color;                      // white unless told
    std::string alignment = "Center"; // "Left", "Center" or "Right"; lines wrap at the width
    bool bold = false;
    // At most this many lines show (0: as many as it takes); a text cut short ends in "...".
    int maxLines = 0;
    // While the text is typed in letter by letter, the whole of it (set at run time, not scene
    // data): the lines break, and stand, where they will once all of it shows, so a word being
    // typed does not start at the end of one line and jump to the next.
    std::string typingTowards;

    static void describe(Describe<Text>& d) {
        d.text("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .field("bold", &Text::bold)
            .field("maxLines", &Text::maxLines);
        d.check([](const Text& t) -> Status {
            if (t.alignment != "Left" && t.alignment != "Center" && t.alignment != "Right")
                return fail("alignment: expected \"Left\", \"Center\" or \"Right\", found \"" +
                            t.alignment + "\"");
            if (!(t.fontSize > 0)) return fail("fontSize: expected a size above 0");
            if (t.maxLines < 0 || t.maxLines > 100)
                return fail("maxLines: expected 0 (any) to 100, found " +
                            std::to_string(t.maxLines));
            return {};
        });
    }
};

} // namespace lifesim
