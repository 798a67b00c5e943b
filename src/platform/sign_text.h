// Words on a sign in the world: a shop's name over its front, a plot's board. The letters lie in
// the object's own XY plane, centred on its origin, and read from in front of it (its +Z side);
// from behind nothing shows. `size` is the height of the line in metres; a line wider than
// `width` metres (0: no limit) is drawn smaller to fit.
#pragma once

#include "platform/object.h"

#include <string>

namespace lifesim {

class SignText : public Component {
    LIFESIM_COMPONENT(SignText)
public:
    std::string text;
    float size = 0.6f;
    float width = 0;
    Color color{1, 1, 1, 1};

    static void describe(Describe<SignText>& d) {
        d.text("text", &SignText::text)
            .field("size", &SignText::size)
            .field("width", &SignText::width)
            .field("color", &SignText::color);
        d.check([](const SignText& s) -> Status {
            if (!(s.size > 0)) return fail("size: expected a height above 0 metres");
            if (!(s.width >= 0)) return fail("width: expected 0 or more metres");
            return {};
        });
    }
};

} // namespace lifesim
