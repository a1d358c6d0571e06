#pragma once
// The OpenGL API the renderer is written against, from wherever this build gets
// it: libepoxy's OpenGL 3.3 core on the desktop, the browser's WebGL2 (OpenGL ES
// 3.0) through emscripten's <GLES3/gl3.h> on the web. The renderer uses only
// what both offer. Shader sources carry no #version line: Shader::Build puts
// this build's kGlslHeader before them, and they are written in the GLSL both
// 3.30 core and ES 3.00 read.
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace GlApi {
#ifdef __EMSCRIPTEN__
// ES needs a default precision for floats in fragment shaders; highp everywhere
// keeps the results of both stages as the desktop's.
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

// Empty when the current context can run the renderer, else what it lacks.
inline std::string MissingVersion() {
#ifdef __EMSCRIPTEN__
    return {};  // the page asks for WebGL2 or none
#else
    const int version = epoxy_gl_version();
    if (version >= 33) return {};
    return "OpenGL 3.3 is needed, the context offers " + std::to_string(version / 10) + "." +
           std::to_string(version % 10);
#endif
}
}  // namespace GlApi
