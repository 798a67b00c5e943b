/*
 * Draws one texture over the whole viewport with six vertices that the shader works out from
 * gl_VertexID, so no vertex buffer exists. init has to succeed before draw.
 */
#include "render/view_stretch.h"

namespace lifesim {

namespace {

// The corners of two triangles over the viewport, from the vertex's number alone.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    int i = gl_VertexID;
    vec2 p = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

} // namespace

ViewStretch::~ViewStretch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

Status ViewStretch::init() {
    if (Status built = program_.build(kVertex, kFragment); !built) return built;
    texture_ = program_.uniform("uView");
    // Stays without attributes, but a core profile needs a vertex array bound for any draw call.
    glGenVertexArrays(1, &vao_);
    return {};
}

// The four states are left disabled, so whoever draws next must enable what it needs.
void ViewStretch::draw(GLuint texture) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    program_.use();
    // The sampler reads unit 0, the unit activated below.
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

} // namespace lifesim
