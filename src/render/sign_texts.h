// The words on signs in the 3D view (SignText): collected with the scene, then drawn over the
// faces they stand on, each seen from in front only, in the font's bold face.
#pragma once

#include "platform/result.h"
#include "render/font_atlas.h"
#include "render/gl_program.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace lifesim {

class SignText;

class SignTexts {
public:
    SignTexts() = default;
    ~SignTexts();
    SignTexts(const SignTexts&) = delete;
    SignTexts& operator=(const SignTexts&) = delete;

    // A font that cannot be read leaves the signs blank; a failure only when nothing can draw.
    Status init();
    void clear() { signs_.clear(); }
    void add(const glm::mat4& world, const SignText& sign);
    bool empty() const { return signs_.empty(); }
    // After the opaque scene, with its depth: the signs that face the eye.
    void draw(const glm::mat4& viewProj, const glm::vec3& eye);

private:
    struct Sign {
        glm::mat4 world;
        std::string text;
        float size, width;
        glm::vec4 color;
    };

    GlProgram program_;
    GLint viewProj_ = -1, texture_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    FontAtlas font_;
    std::vector<Sign> signs_;
    std::vector<float> vertices_; // x, y, z, u, v, r, g, b, a
    std::vector<GlyphQuad> quads_;
};

} // namespace lifesim
