/*
 * Checks that a LazyShader compiles at its first Get and keeps the outcome, a failure as well as a
 * success. The tests stand on GlRenderTest because compiling needs a live OpenGL context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "platform/core/Log.h"
#include "platform/render/LazyShader.h"

namespace {
// Without a #version line: Shader::Build puts the build's own first.
const char* kVertex = R"(layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";
const char* kFragment = R"(out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
const char* kBroken = R"(out vec4 fragColor;
void main() { fragColor = undefinedThing; }
)";

class LazyShaderTest : public GlRenderTest {};

TEST_F(LazyShaderTest, CompilesAtFirstUseOnlyAndOnce) {
    LazyShader shader("plain", kVertex, kFragment);
    EXPECT_FALSE(shader.Built()) << "nothing compiled before a frame asks";
    Shader* first = shader.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shader.Built());
    EXPECT_EQ(shader.Get(), first) << "the same program every later time";
}

TEST_F(LazyShaderTest, ProgramThatDoesNotCompileIsReportedOnceByNameAndDrawsNothing) {
    // Drops lines logged earlier, so the count below starts from nothing.
    Log::Clear();
    LazyShader shader("outline", kVertex, kBroken);
    EXPECT_EQ(shader.Get(), nullptr);
    // The second call has to answer from the remembered failure; another compile would log the
    // line again and make the count 2.
    EXPECT_EQ(shader.Get(), nullptr);
    const auto lines = Log::Lines();
    const auto named = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("the outline shader does not build") != std::string::npos;
    });
    EXPECT_EQ(named, 1) << "reported at the first use, not tried again";
}
}  // namespace
