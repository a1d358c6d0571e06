#pragma once
// A linked GLSL program. Needs a current OpenGL context for its whole life.
#include "platform/render/GlApi.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

class Shader {
public:
    // Null and `error` set (with the compiler's log) when a stage does not compile or link.
    static std::unique_ptr<Shader> Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const { glUseProgram(program_); }
    void Set(const char* name, const Matrix4x4& m);
    void Set(const char* name, const Color& c);
    void Set(const char* name, Vector3 v);
    void Set(const char* name, int v);
    // A uniform array from its first element on.
    void Set(const char* name, std::span<const Matrix4x4> ms);
    // The upper-left 3x3 of `m`'s inverse transpose: how normals follow a model
    // matrix; for each of `models` into a uniform array.
    void SetNormalMatrix(const char* name, const Matrix4x4& m);
    void SetNormalMatrices(const char* name, std::span<const Matrix4x4> models);

private:
    Shader() = default;
    GLint Location(const char* name);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};
