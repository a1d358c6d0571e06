/*
 * Builds a shader program and a vertex array holding one triangle at construction, so a draw only
 * binds the two and issues three vertices.
 */
#include "FloorTriangle.h"

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.5, 0.0, 1.0); }
)";

GLuint Stage(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // GL never gives a shader the name 0, so 0 can mark a failed compile.
    return ok ? s : 0;
}

}  // namespace

FloorTriangle::FloorTriangle() {
    const GLuint vs = Stage(GL_VERTEX_SHADER, kVertex), fs = Stage(GL_FRAGMENT_SHADER, kFragment);
    // Leaves program_ at 0, which ok() reports as false.
    if (!vs || !fs) return;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Still attached, the shaders are only flagged here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);

    // The long edge, x + y = 2, just meets the viewport corner (1, 1).
    const float triangle[] = {-1, -1, 3, -1, -1, 3};  // covers the whole viewport
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the bound vbo_ in the vertex array, so Draw needs no buffer bind.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

FloorTriangle::~FloorTriangle() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void FloorTriangle::Draw() const {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}
