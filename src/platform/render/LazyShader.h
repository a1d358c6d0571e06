#pragma once
// A GLSL program compiled when a frame first draws with it, not when the
// renderer starts: a software GL spends most of its start-up in the shader
// compiler, and a menu frame never needs the mesh program. A program that
// does not compile is reported once in the log and draws nothing.
#include <memory>

class Shader;

class LazyShader {
public:
    // The sources must outlive this object (they are the renderer's constants).
    LazyShader(const char* name, const char* vertexSource, const char* fragmentSource);
    ~LazyShader();
    LazyShader(const LazyShader&) = delete;
    LazyShader& operator=(const LazyShader&) = delete;

    // The program, compiled now if this is its first use; null when it does not compile.
    Shader* Get();
    // Whether the program has been compiled (or tried).
    bool Built() const { return tried_; }

private:
    const char* name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    bool tried_ = false;
    std::unique_ptr<Shader> shader_;
};
