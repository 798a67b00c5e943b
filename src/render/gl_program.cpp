/*
 * Builds a GLSL program from two sources: each stage is compiled on its own, then both are linked,
 * and the first step to fail returns the driver's log.
 */
#include "render/gl_program.h"

namespace lifesim {

namespace {

// On success the caller owns the shader; on failure it is deleted here, after its log has been
// read.
Result<GLuint> compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return fail(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " shader: " + log);
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

Status GlProgram::build(const char* vertexSource, const char* fragmentSource) {
    Result<GLuint> vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return vertex.status();
    Result<GLuint> fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The vertex shader already exists at this point and would leak.
        glDeleteShader(*vertex);
        return fragment.status();
    }
    GLuint vs = *vertex, fs = *fragment;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are merely marked for deletion and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // id_ keeps the unlinked program, which the destructor deletes.
        return fail(std::string("link: ") + log);
    }
    return {};
}

} // namespace lifesim
