#pragma once
// Tests that draw for real: one off-screen window (SDL's offscreen video
// driver with Mesa) for the whole suite, a fresh engine and OpenGL renderer
// per test. Machines that cannot give an OpenGL 3.3 context skip, saying why.
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "platform/host/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"

class GlRenderTest : public ScratchAssetsTest {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    static void SetUpTestSuite() {
        Log::Clear();
        Window::Options o;
        o.title = "render test";
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        window_ = Window::Open(o).release();
        if (!window_) {
            for (const auto& line : Log::Lines()) whyNot_ += line + " ";
        }
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        ScratchAssetsTest::SetUp();
        if (!window_) GTEST_SKIP() << "no OpenGL window on this machine: " << whyNot_;
        std::string error;
        auto renderer = GlRenderer::Create(*window_, error);
        ASSERT_TRUE(renderer) << error;
        gl = renderer.get();
        engine->AddSystem(std::make_unique<RenderSystem>(std::move(renderer)));
    }
    PixelBuffer Draw() {
        Frames(1);
        auto image = gl->Capture();
        EXPECT_TRUE(image);
        return image ? *image : PixelBuffer{};
    }
    // The mean colour of a small block around where a world point lands on the screen.
    Color Around(const PixelBuffer& image, Vector3 world, int half = 3) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return image.Average(static_cast<int>(s.x) - half, static_cast<int>(s.y) - half, 2 * half, 2 * half);
    }

    GlRenderer* gl = nullptr;
    static inline Window* window_ = nullptr;
    static inline std::string whyNot_;
};

inline void ExpectColor(const Color& actual, const Color& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}
