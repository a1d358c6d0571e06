/*
 * Compiles and links a program, then sends uniforms to it. Setters find their uniform through
 * Location, and those for a single colour, vector, int or 4x4 matrix skip the call when the copy
 * kept for that location already matches. Use must come before any setter, because glUniform calls
 * act on the program in use, while the copies are updated either way.
 */
#include "platform/render/Shader.h"

#include <vector>

namespace {
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {GlApi::kGlslHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one char, so data() is a valid, zero-terminated string even when the driver reports
    // no log.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}
}  // namespace

std::unique_ptr<Shader> Shader::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->program_ = glCreateProgram();
    glAttachShader(shader->program_, vs);
    glAttachShader(shader->program_, fs);
    glLinkProgram(shader->program_);
    // Attached shaders are just marked for deletion here and go when the program does, so the
    // handles need no further tracking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(shader->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(shader->program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        // Leaving here destroys shader, whose destructor deletes the failed program.
        return nullptr;
    }
    return shader;
}

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

GLint Shader::Location(const char* name) {
    // Compares addresses, not text, so names must be string constants that outlive the shader and
    // never change. The same text at another address falls through to the map, and -1 for an
    // unknown name is remembered too.
    for (const auto& [seen, at] : seen_) {
        if (seen == name) return at;
    }
    auto it = locations_.find(name);
    const GLint at = it != locations_.end() ? it->second : glGetUniformLocation(program_, name);
    locations_.emplace(name, at);
    if (seen_.size() < 32) seen_.emplace_back(name, at);
    return at;
}

bool Shader::Changes(GLint at, const std::array<float, 4>& value) {
    if (at < 0) return false;  // not in the program (compiled away)
    // Locations index the table directly, so location 5 grows it to 6 entries; a new entry is
    // empty and equals no value, so the first set is sent.
    if (static_cast<size_t>(at) >= small_.size()) small_.resize(static_cast<size_t>(at) + 1);
    auto& last = small_[static_cast<size_t>(at)];
    if (last == value) return false;
    last = value;
    return true;
}

void Shader::Set(const char* name, const Matrix4x4& m) {
    const GLint at = Location(name);
    if (at < 0) return;
    if (static_cast<size_t>(at) >= matrices_.size()) matrices_.resize(static_cast<size_t>(at) + 1);
    if (matrices_[static_cast<size_t>(at)] == m) return;
    matrices_[static_cast<size_t>(at)] = m;
    glUniformMatrix4fv(at, 1, GL_FALSE, m.m.data());
}

void Shader::Set(const char* name, const Color& c) {
    const GLint at = Location(name);
    if (Changes(at, {c.r, c.g, c.b, c.a})) glUniform4f(at, c.r, c.g, c.b, c.a);
}

void Shader::Set(const char* name, Vector3 v) {
    const GLint at = Location(name);
    if (Changes(at, {v.x, v.y, v.z, 0})) glUniform3f(at, v.x, v.y, v.z);
}

void Shader::Set(const char* name, int v) {
    const GLint at = Location(name);
    if (Changes(at, {static_cast<float>(v), 0, 0, 0})) glUniform1i(at, v);
}

void Shader::Set(const char* name, std::span<const Matrix4x4> ms) {
    static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "matrices are sent as they lie in memory");
    const GLint at = Location(name);
    // The array overwrites the element the single-matrix copy describes; forgetting it makes the
    // next single Set send again.
    if (at >= 0 && static_cast<size_t>(at) < matrices_.size()) matrices_[static_cast<size_t>(at)].reset();
    glUniformMatrix4fv(at, static_cast<GLsizei>(ms.size()), GL_FALSE, ms.empty() ? nullptr : ms[0].m.data());
}

void Shader::SetNormalMatrix(const char* name, const Matrix4x4& m) { SetNormalMatrices(name, std::span(&m, 1)); }

void Shader::SetNormalMatrices(const char* name, std::span<const Matrix4x4> models) {
    // Nine floats per matrix. A model scaled by 2 along x gives 0.5, 0, 0 as its first column,
    // which keeps normals perpendicular to the stretched surface.
    std::vector<float> n;
    n.reserve(models.size() * 9);
    for (const Matrix4x4& m : models) {
        const Matrix4x4 inv = m.inverse();
        // Transposed inverse, column-major: column c holds row c of the inverse.
        n.insert(n.end(), {inv.at(0, 0), inv.at(0, 1), inv.at(0, 2), inv.at(1, 0), inv.at(1, 1), inv.at(1, 2),
                           inv.at(2, 0), inv.at(2, 1), inv.at(2, 2)});
    }
    glUniformMatrix3fv(Location(name), static_cast<GLsizei>(models.size()), GL_FALSE, n.data());
}
