/*
 * Draws the particles of all listed emitters as camera-facing quads in one draw call. Each draw
 * rebuilds the vertices on the CPU from the particles' present state, uploads them and blends them
 * over the scene already in the framebuffer. The vertex layout set up in init and the order in
 * which draw appends floats must match.
 */
#include "render/world_particles.h"

#include "platform/particle_emitter.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace lifesim {

namespace {

// 3 + 2 + 4 + 1 floats; the sizes in init and the list in corner have to add up to the same
// number.
constexpr int kFloats = 10; // a vertex: position, corner, colour, roundness

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRound;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
flat out float vRound;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vRound = aRound;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A dot fades from its middle to its rim; a flake is flat to its edges. No texture is read.
const char* kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in float vRound;
out vec4 fragColor;
void main() {
    float fade = mix(1.0, clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0), vRound);
    if (fade <= 0.0) discard;
    fragColor = vColor * fade;
}
)";

} // namespace

WorldParticles::~WorldParticles() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

Status WorldParticles::init() {
    if (Status built = program_.build(kVertex, kFragment); !built) return built;
    viewProj_ = program_.uniform("uViewProj");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const int sizes[] = {3, 2, 4, 1};
    std::size_t offset = 0;
    // The offsets come out as 0, 3, 5 and 9 floats, in the order of the shader's locations 0 to 3.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[i]);
    }
    glBindVertexArray(0);
    return {};
}

void WorldParticles::draw(const glm::mat4& viewProj, const glm::mat4& cameraWorld) {
    drawn_ = 0;
    if (emitters_.empty()) return;
    vertices_.clear();
    // The first two columns of the camera's world matrix are its right and up axes; normalizing
    // removes any scale, which would otherwise resize the particles.
    const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0])),
                    up = glm::normalize(glm::vec3(cameraWorld[1]));
    for (const ParticleEmitter* e : emitters_) {
        const bool round = e->shape == "Dot";
        for (const ParticleEmitter::Particle& p : e->particles()) {
            Color c = e->colorOf(p);
            float half = e->sizeOf(p) / 2;
            if (c.a <= 0.004f || half <= 0) continue;
            // Premultiplied: an additive particle keeps its light and covers nothing.
            const float r = c.r * c.a, g = c.g * c.a, b = c.b * c.a, a = e->additive ? 0 : c.a;
            glm::vec3 x = right * half, y = up * half;
            // At angle 0 a flake with half = 2 reaches 2 to each side and 1 up and down.
            if (!round) { // a flake: turned in the view's plane, half as high as wide
                float cs = std::cos(p.angle), sn = std::sin(p.angle);
                glm::vec3 tx = x * cs + y * sn, ty = (y * cs - x * sn) * 0.5f;
                x = tx, y = ty;
            }
            const glm::vec3 centre(p.position.x, p.position.y, p.position.z);
            auto corner = [&](float u, float v) {
                glm::vec3 q = centre + x * u + y * v;
                vertices_.insert(vertices_.end(),
                                 {q.x, q.y, q.z, u, v, r, g, b, a, round ? 1.f : 0.f});
            };
            // Two triangles sharing the diagonal from (-1, -1) to (1, 1), written out as six
            // vertices because there is no index buffer.
            corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1), corner(1, 1),
                corner(-1, 1);
            ++drawn_;
        }
    }
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are hidden by solid things in front of them but write no depth, so they do not cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Suits the premultiplied colours. A channel of 0.8 at alpha 0.5 adds 0.4: over 0.6 a normal
    // particle gives 0.4 + 0.3 = 0.7, an additive one 0.4 + 0.6 = 1.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloats));
    glBindVertexArray(0);
    // Puts back the usual blend function, and depth writing too: left off, it would also stop a
    // later depth clear from working.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace lifesim
