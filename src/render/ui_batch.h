// Draws the 2D layer: textured, tinted quads in window pixels (origin at the top left), with
// optionally rounded corners and a soft edge (which also makes drop shadows). Quads are batched
// by texture and drawn in the order given.
#pragma once

#include "platform/math.h"
#include "render/gl_program.h"

#include <vector>

namespace lifesim {

struct PixelRect {
    float x0, y0, x1, y1;
};

class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    Status init();
    // plainTexture is the plain white one: quads of it are drawn without reading a texel.
    void begin(int pixelWidth, int pixelHeight, GLuint plainTexture);
    // radius rounds the corners; softness is the width of the edge's fade in pixels.
    void quad(const PixelRect& r, Color color, GLuint texture, float radius = 0, float softness = 1,
              PixelRect uv = {0, 0, 1, 1});
    // A quad of half-sizes (hx, hy) about (cx, cy), turned by angle radians (clockwise on the
    // screen, whose y points down), with the same corners and edge as quad().
    void turnedQuad(float cx, float cy, float hx, float hy, float angle, Color color,
                    GLuint texture, float radius = 0, float softness = 1);
    void flush();

private:
    // One corner: at (x, y) on the screen, at (lx, ly) from the centre in the quad's own axes.
    void vertex(float x, float y, float u, float v, Color color, float lx, float ly, float hx,
                float hy, float radius, float softness);

    GlProgram program_, plainProgram_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0, plainTexture_ = 0;
    std::vector<float> vertices_;
};

} // namespace lifesim
