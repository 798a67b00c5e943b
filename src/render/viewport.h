// A rectangle of a framebuffer to draw into.
#pragma once

namespace lifesim {

struct Viewport {
    int x, y, width, height; // pixels, GL's origin (bottom left)
};

} // namespace lifesim
