/*
 * Draws the world's sign texts as flat, blended glyph quads. Signs are queued with add, and draw
 * lays out those facing the eye, turns their glyphs into world-space triangles in one buffer and
 * sends them in a single call. The queue outlasts a draw, so it must be cleared before the next
 * frame's signs are added. init must have run before draw.
 */
#include "render/sign_texts.h"

#include "platform/sign_text.h"

#include <glm/gtc/type_ptr.hpp>

namespace lifesim {

namespace {

// The attribute offsets in init (0, 3 and 5 floats) and the order in which draw's corner writes
// must agree with this.
constexpr int kFloats = 9; // a vertex: position, texture place, colour

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.02) discard;
    fragColor = c;
}
)";

} // namespace

SignTexts::~SignTexts() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array remembers vbo_ and the layout set here, so the buffer has to be bound before
// the attribute pointers are given.
Status SignTexts::init() {
    if (Status built = program_.build(kVertex, kFragment); !built) return built;
    viewProj_ = program_.uniform("uViewProj");
    texture_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    (void)font_.load(findFont("DejaVuSans-Bold.ttf")); // unreadable: the signs stay blank
    // Success even without a font: draw checks loaded() and returns early.
    return {};
}

void SignTexts::add(const glm::mat4& world, const SignText& sign) {
    if (sign.text.empty() || sign.color.a <= 0.001f) return;
    signs_.push_back({world, sign.text, sign.size, sign.width,
                      glm::vec4(sign.color.r, sign.color.g, sign.color.b, sign.color.a)});
}

void SignTexts::draw(const glm::mat4& viewProj, const glm::vec3& eye) {
    if (signs_.empty() || !font_.loaded()) return;
    vertices_.clear();
    for (const Sign& s : signs_) {
        glm::vec3 origin(s.world[3]), front(s.world[2]);
        // The text reads from the +Z side only; an eye exactly in the sign's plane also counts as
        // behind.
        if (glm::dot(eye - origin, front) <= 0) continue; // seen from behind
        float line = font_.lineHeight(), wide = font_.measure(s.text);
        if (line <= 0 || wide <= 0) continue;
        float scale = s.size / line;
        // Shrinks the whole text to fit, height included; a width of 0 or less sets no limit. A
        // text 200 font units wide with a line of 40 and size 0.5 gets scale 0.0125 and is 2.5
        // wide; a width of 2 lowers the scale to 0.01.
        if (s.width > 0 && wide * scale > s.width) scale = s.width / wide;
        // Laid out in the font's units, y down from the baseline, then centred and turned so that
        // it reads from the +Z side: the reader's right is the object's -X.
        float middle = -0.38f * font_.ascent(); // the middle of a capital letter
        quads_.clear();
        font_.layoutLine(s.text, -wide / 2, 0, quads_);
        // Both axes are negated: x for the reader's side, y because the font counts downwards.
        // With an ascent of 40, middle is -15.2, so a point at y = -15.2 lands on the object's
        // origin height.
        auto corner = [&](float x, float y, float u, float v) {
            glm::vec4 p = s.world * glm::vec4(-x * scale, -(y - middle) * scale, 0, 1);
            vertices_.insert(vertices_.end(),
                             {p.x, p.y, p.z, u, v, s.color.r, s.color.g, s.color.b, s.color.a});
        };
        for (const GlyphQuad& q : quads_) {
            corner(q.x0, q.y0, q.s0, q.t0);
            corner(q.x1, q.y0, q.s1, q.t0);
            corner(q.x1, q.y1, q.s1, q.t1);
            corner(q.x0, q.y0, q.s0, q.t0);
            corner(q.x1, q.y1, q.s1, q.t1);
            corner(q.x0, q.y1, q.s0, q.t1);
        }
    }
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so the clear parts of one glyph's quad do not hide what is
    // drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the text slightly towards the viewer, so that letters lying flush on a board win the
    // depth test instead of flickering.
    glPolygonOffset(-2, -2);
    program_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloats));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    // Later passes and depth clears rely on this mask being on.
    glDepthMask(GL_TRUE);
}

} // namespace lifesim
