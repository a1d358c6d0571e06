/*
 * Builds the shader program on the first Get and returns the same result afterwards, null
 * included.
 */
#include "platform/render/LazyShader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Shader.h"

LazyShader::LazyShader(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

LazyShader::~LazyShader() = default;

Shader* LazyShader::Get() {
    if (!tried_) {
        // Set before building, so a failed build is not repeated and logged at each draw.
        tried_ = true;
        std::string error;
        shader_ = Shader::Build(vertexSource_, fragmentSource_, error);
        if (!shader_) Log::Error(std::string("the ") + name_ + " shader does not build, nothing drawn with it: " + error);
    }
    return shader_.get();
}
