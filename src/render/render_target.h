// An offscreen picture with its own depth to draw a view into: a colour texture, read filtered, and
// a depth buffer, made or remade for a size. Its colour is kept in the byte order of the window's
// own pixels, the one Mesa's software rasteriser copies and filters on its fast path.
#pragma once

#include <epoxy/gl.h>

namespace lifesim {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Made or resized for this many pixels; false when the driver cannot draw into it.
    [[nodiscard]] bool prepare(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    GLuint colour() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool complete_ = false;
};

} // namespace lifesim
