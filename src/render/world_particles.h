// The particles of the world's emitters (ParticleEmitter in "World" space): collected with the
// scene, then drawn after everything else of the 3D view, facing the camera, in one draw. They
// are tested against the scene's depth but write none, and blend premultiplied, so the ones that
// cover what is behind them and the ones that add their light go in the same draw.
#pragma once

#include "platform/result.h"
#include "render/gl_program.h"

#include <glm/glm.hpp>

#include <vector>

namespace lifesim {

class ParticleEmitter;

class WorldParticles {
public:
    WorldParticles() = default;
    ~WorldParticles();
    WorldParticles(const WorldParticles&) = delete;
    WorldParticles& operator=(const WorldParticles&) = delete;

    Status init();
    void clear() { emitters_.clear(); }
    void add(const ParticleEmitter& emitter) { emitters_.push_back(&emitter); }
    bool empty() const { return emitters_.empty(); }
    // cameraWorld: the view camera's placement, whose first two columns are its right and up.
    void draw(const glm::mat4& viewProj, const glm::mat4& cameraWorld);
    // The particles the last draw drew.
    std::size_t drawn() const { return drawn_; }

private:
    GlProgram program_;
    GLint viewProj_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<const ParticleEmitter*> emitters_;
    std::vector<float> vertices_; // x, y, z, corner u, v, premultiplied r, g, b, a, round
    std::size_t drawn_ = 0;
};

} // namespace lifesim
