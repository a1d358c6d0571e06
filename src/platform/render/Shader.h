#pragma once
// A linked GLSL program. Needs a current OpenGL context for its whole life.
// A program keeps its uniforms' values, so setting a matrix, colour, vector or
// int to the value it already holds sends nothing to the driver.
#include "platform/render/GlApi.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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
    // False when the uniform at `at` already holds `value` (and nothing needs sending).
    bool Changes(GLint at, const std::array<float, 4>& value);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
    // Names as the renderer passes them (its string constants), so a lookup rarely hashes.
    std::vector<std::pair<const char*, GLint>> seen_;
    std::vector<std::optional<std::array<float, 4>>> small_;  // by location: the last colour, vector or int sent
    std::vector<std::optional<Matrix4x4>> matrices_;          // by location: the last single matrix sent
};
