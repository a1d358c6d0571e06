/*
 * Draws one fixed sample frame with two renderers on the suite's single window and demands the
 * same colours from both. The first renderer's frame comes back through Capture. The second,
 * created with ReadBack::None, leaves its frame in the window's back buffer, where ReadWindow
 * fetches it with plain GL calls. Both buffers hold four bytes per pixel, bottom row first, so
 * they can be compared index by index. A scene with a main camera has to be loaded before the
 * sample is drawn, because the view is taken from Camera::main().
 */
#include <gmock/gmock.h>

#include "GlFixture.h"
#include "platform/render/CameraView.h"
#include "platform/render/GlApi.h"
#include "platform/render/Material.h"
#include "platform/render/MeshAssets.h"
#include "platform/render/Texture.h"

namespace {
// One frame of everything the backend draws: a lit box, glass in front of it,
// a picture in the world, and overlay panels, one of them cut by a clip.
void DrawSampleFrame(Renderer& r, int width, int height) {
    std::string error;
    // Static, so both renderers are handed the very same mesh, material and picture.
    static const auto cube = MeshAssets::Load("builtin:cube", error);
    static const auto glass = [] {
        auto m = std::make_shared<Material>("glass");
        m->SetColor(Color(0.2f, 0.4f, 1, 0.5f));
        m->transparent = true;
        return m;
    }();
    static const auto picture = std::make_shared<Texture>(
        "checks", 2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
    r.BeginFrame({width, height, Color(0.3f, 0.6f, 0.9f)});
    r.SetCamera(CameraView::Of(*Camera::main()));
    r.DrawMesh({cube, 0, Matrix4x4::TRS({0, 0, 2}, Quaternion::Euler({20, 30, 0}), {3, 3, 3}), nullptr, nullptr}, false);
    r.DrawMesh({cube, 0, Matrix4x4::TRS({1, 0, -2}, Quaternion::identity(), {2, 2, 0.2f}), glass, nullptr}, true);
    Quad sign;
    sign.min = {-3, 1};
    sign.size = {1.5f, 1.5f};
    sign.texture = picture;
    r.DrawQuads(Matrix4x4::identity(), std::span<const Quad>(&sign, 1));
    Quad panel;
    panel.min = {10, 10};
    panel.size = {120, 40};
    panel.color = Color(1, 0.8f, 0.3f, 0.8f);
    r.DrawQuad2D(panel);
    // The second panel spans x 140..260 and the clip 150..190, so 40 of its 120 columns remain.
    r.SetClipRect2D(ClipRect{150, 0, 40, 240});
    panel.min = {140, 150};
    r.DrawQuad2D(panel);
    r.SetClipRect2D(std::nullopt);
    r.EndFrame();
}

// What the window's back buffer holds now, rows bottom first as PixelBuffer keeps them.
PixelBuffer ReadWindow(int width, int height) {
    PixelBuffer image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // A row is width * 4 bytes, so an alignment of 4 adds no padding and the buffer size above
    // fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

TEST_F(GlRenderTest, StraightToTheWindowGivesTheKeptFramesPictureAndNothingToCapture) {
    LoadScene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                               "components": [{"type": "Camera"}]}]})");
    DrawSampleFrame(*gl, kWidth, kHeight);
    const std::optional<PixelBuffer> kept = gl->Capture();
    ASSERT_TRUE(kept);

    std::string error;
    auto direct = GlRenderer::Create(*window_, error, GlRenderer::ReadBack::None);
    ASSERT_TRUE(direct) << error;
    DrawSampleFrame(*direct, kWidth, kHeight);
    const PixelBuffer shown = ReadWindow(kWidth, kHeight);
    ASSERT_EQ(shown.rgba.size(), kept->rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.rgba.size(); i += 4) {
        // Compares red, green and blue and leaves out the fourth byte, alpha. A pixel counts once
        // however many of its channels differ.
        differing += !std::equal(&shown.rgba[i], &shown.rgba[i] + 3, &kept->rgba[i]);
    }
    EXPECT_EQ(differing, 0u) << "pixels the window shows otherwise than the kept frame";
    // The sample is no blank picture: the box, the glass and the panels all left their colours.
    ExpectColor(kept->Average(12, 12, 20, 20), {0.8f + 0.3f * 0.2f, 0.8f * 0.8f + 0.6f * 0.2f, 0.3f * 0.8f + 0.9f * 0.2f},
                0.03f, "the panel over the sky");
    EXPECT_FALSE(direct->Capture()) << "a frame drawn straight to the window cannot be read back";
    EXPECT_GT(direct->stats().drawCalls, 3);
}
}  // namespace
