// Lays a drawn view over the window: its texture, filtered, over the current viewport, as two
// triangles with the plainest of shaders and no depth, blending or scissor, which is what Mesa's
// software rasteriser fills on its fast path (a third of the cost of a framebuffer blit there).
#pragma once

#include "platform/result.h"
#include "render/gl_program.h"

namespace lifesim {

class ViewStretch {
public:
    ViewStretch() = default;
    ~ViewStretch();
    ViewStretch(const ViewStretch&) = delete;
    ViewStretch& operator=(const ViewStretch&) = delete;

    Status init();
    // Into the bound framebuffer's viewport.
    void draw(GLuint texture) const;

private:
    GlProgram program_;
    GLint texture_ = -1;
    GLuint vao_ = 0;
};

} // namespace lifesim
