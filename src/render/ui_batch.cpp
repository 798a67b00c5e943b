/*
 * Turns rectangles into triangles and leaves it to the fragment shader to cut their rounded, faded
 * edges. begin() sets the screen size and blending, quad() and turnedQuad() append six vertices
 * each, and a change of texture first flushes what is waiting, which keeps the drawing order. The
 * caller must end with flush(), since vertices still waiting at the next begin() are dropped. The
 * GL state set in begin() has to last until that final flush.
 */
#include "render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lifesim {

namespace {

// The sum of the attribute sizes in init(), 2 + 2 + 4 + 2 + 2 + 3; vertex() must fill them in that
// same order.
constexpr int kFloatsPerVertex = 15;

// Pixels become clip coordinates with y turned over: on a screen of 800 by 600, (0, 0) goes to
// (-1, 1) and (800, 600) to (1, -1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec3 aShape; // radius, softness, unused
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape.xy;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Preceded by the version and whether the quads read their texture (TEXTURED 1 or 0): plain
// quads, the most of the layer's pixels, read no texel.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
    float radius = vShape.x, soft = vShape.y;
    vec2 q = abs(vLocal) - vHalf + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c.a *= clamp(0.5 - d / soft, 0.0, 1.0);
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

} // namespace

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

Status UiBatch::init() {
    for (bool textured : {true, false}) {
        std::string fragment = "#version 330 core\n";
        fragment += textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
        fragment += kFragment;
        GlProgram& program = textured ? program_ : plainProgram_;
        if (Status built = program.build(kVertex, fragment.c_str()); !built) return built;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const int sizes[] = {2, 2, 4, 2, 2, 3};
    size_t offset = 0;
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += sizes[i];
    }
    glBindVertexArray(0);
    return {};
}

void UiBatch::begin(int pixelWidth, int pixelHeight, GLuint plainTexture) {
    // Uniforms belong to one program, and flush() may pick either, so both need the screen size.
    for (GlProgram* p : {&plainProgram_, &program_}) {
        p->use();
        glUniform2f(p->uniform("uScreen"), float(pixelWidth), float(pixelHeight));
        glUniform1i(p->uniform("uTexture"), 0);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over an opaque 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    vertices_.clear();
    texture_ = 0;
    plainTexture_ = plainTexture;
}

void UiBatch::vertex(float x, float y, float u, float v, Color color, float lx, float ly, float hx,
                     float hy, float radius, float softness) {
    float values[kFloatsPerVertex] = {x,  y,  u,  v,  color.r, color.g,  color.b, color.a,
                                      lx, ly, hx, hy, radius,  softness, 0};
    vertices_.insert(vertices_.end(), values, values + kFloatsPerVertex);
}

void UiBatch::quad(const PixelRect& r, Color color, GLuint texture, float radius, float softness,
                   PixelRect uv) {
    // Empty or inverted rectangles must stop here, as the corners below divide by the width and
    // height.
    if (color.a <= 0.001f || r.x1 <= r.x0 || r.y1 <= r.y0) return;
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    // The quad grows by the soft edge so that a blurred shadow is not cut off.
    float grow = softness > 1 ? softness : 0;
    float hx = (r.x1 - r.x0) / 2, hy = (r.y1 - r.y0) / 2;
    float cx = r.x0 + hx, cy = r.y0 + hy;
    // No corner is rounder than the shorter half side: 40 by 20 with radius 50 gets 10, which
    // makes half-circle ends.
    radius = std::clamp(radius, 0.f, std::min(hx, hy));
    // The shader divides by this, so it must stay above 0. The fade is centred on the edge: with
    // 8, alpha falls from 1 at 4 pixels inside to 0 at 4 outside.
    float soft = std::max(softness, 0.5f);
    float xs[2] = {r.x0 - grow, r.x1 + grow}, ys[2] = {r.y0 - grow, r.y1 + grow};
    auto corner = [&](int i, int j) {
        // Texture coordinates run on past the rectangle at the same rate, so growing does not
        // stretch the picture: 100 wide grown by 10 gives -0.1 to 1.1.
        float tu = (xs[i] - r.x0) / (r.x1 - r.x0), tv = (ys[j] - r.y0) / (r.y1 - r.y0);
        vertex(xs[i], ys[j], uv.x0 + (uv.x1 - uv.x0) * tu, uv.y0 + (uv.y1 - uv.y0) * tv, color,
               xs[i] - cx, ys[j] - cy, hx, hy, radius, soft);
    };
    corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1);
}

void UiBatch::turnedQuad(float cx, float cy, float hx, float hy, float angle, Color color,
                         GLuint texture, float radius, float softness) {
    if (color.a <= 0.001f || hx <= 0 || hy <= 0) return;
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    float grow = softness > 1 ? softness : 0;
    radius = std::clamp(radius, 0.f, std::min(hx, hy));
    float soft = std::max(softness, 0.5f);
    float c = std::cos(angle), s = std::sin(angle);
    float ls[2] = {-hx - grow, hx + grow}, ms[2] = {-hy - grow, hy + grow};
    auto corner = [&](int i, int j) {
        float lx = ls[i], ly = ms[j];
        // Only the position is turned; lx and ly stay in the quad's own axes, where the shader
        // measures the distance to the edge.
        vertex(cx + lx * c - ly * s, cy + lx * s + ly * c, float(i), float(j), color, lx, ly, hx,
               hy, radius, soft);
    };
    corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1);
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    (texture_ == plainTexture_ ? plainProgram_ : program_).use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replacing the whole store lets the driver hand out fresh memory while an earlier batch is
    // still being drawn.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    vertices_.clear();
}

} // namespace lifesim
