#pragma once
// The OpenGL 3.3 backend. A renderer that keeps its frames (ReadBack::Kept)
// draws them into an off-screen target and copies that to the window at
// EndFrame, so Capture can read the last finished frame at any time; one that
// does not (ReadBack::None, a player's window) draws straight into the
// window's back buffer and spares that full-frame copy, and Capture has
// nothing. Meshes are drawn lit by one directional light; quads
// (sprites, particles, glyphs, UI) go through one batch, and untextured quads
// sample the glyph atlas's white patch, so plain panels and text batch together.
// Screen quads that a later plain, opaque quad over the whole screen (a
// splash) hides are not drawn; their pictures are made ready a frame later.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

class Window;
class Shader;
class Texture;
class GpuMeshes;
class GpuTextures;
class QuadBatch;
class FrameTarget;

class GlRenderer : public Renderer {
public:
    enum class ReadBack { Kept, None };

    // Needs the window's GL context current; null and `error` set when the
    // context cannot run the shaders.
    static std::unique_ptr<GlRenderer> Create(Window& window, std::string& error, ReadBack readBack = ReadBack::Kept);
    ~GlRenderer() override;

    void BeginFrame(const FrameInfo& frame) override;
    void SetCamera(const CameraView& view) override;
    void DrawMesh(const MeshDraw& draw, bool transparent) override;
    void DrawQuads(const Matrix4x4& model, std::span<const Quad> quads) override;
    void DrawQuad2D(const Quad& quad) override;
    void DrawText2D(const TextDraw& line) override;
    void DrawQuadInWorld(const Matrix4x4& model, const Quad& quad) override;
    void SetClipRect2D(std::optional<ClipRect> rect) override;
    void EndFrame() override;
    std::optional<PixelBuffer> Capture() override;

private:
    enum class Pass { None, Opaque, Blended, Overlay2D, OverlayWorld };
    struct Overlay {
        bool inWorld = false;
        bool isClip = false;
        Matrix4x4 model;
        Quad quad;
        std::optional<ClipRect> clip;
    };
    struct Gpu;

    GlRenderer(Window& window, ReadBack readBack);
    // Makes the frame's picture the drawing target and notes its size; false when there is none.
    bool BindSurface();
    void SetPass(Pass pass);
    void AddQuad(const Matrix4x4& model, const Quad& q);
    void DrawOverlay();
    // The first overlay entry not hidden by a later one.
    size_t FirstShownOverlay() const;
    void PrepareHidden();
    void ApplyClip(const std::optional<ClipRect>& clip);
    void ReleaseGpu();

    Window& window_;
    const ReadBack readBack_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;  // pixels of what this frame draws into
    int closeListener_ = 0;
    std::unique_ptr<Gpu> gpu_;
    FrameInfo frame_;
    CameraView view_;
    Pass pass_ = Pass::None;
    std::vector<Overlay> overlay_;
    std::vector<std::weak_ptr<const Texture>> hidden_;  // pictures skipped under a cover, not yet uploaded
    bool inFrame_ = false;
    bool meshViewSet_ = false;  // the mesh shader has this frame's view
    long long frames_ = 0;
};
