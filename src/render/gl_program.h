// A linked GLSL program and the look-up of its uniforms. Needs a current OpenGL 3.3 context.
#pragma once

#include "platform/result.h"

#include <epoxy/gl.h>

namespace lifesim {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; a failure carries the compiler's words.
    Status build(const char* vertexSource, const char* fragmentSource);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace lifesim
