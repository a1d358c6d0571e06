#pragma once
// The backend for runs and tests without a GPU: draws nothing, but keeps a
// list of what it was asked to draw in the last finished frame, in order, so
// tests can check what reaches the screen and in which order.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

class NullRenderer : public Renderer {
public:
    enum class Kind { Mesh, Quads, Quad2D, Text2D, QuadInWorld, Clip };
    struct Call {
        Call(Kind k, std::string n, bool t, int c) : kind(k), name(std::move(n)), transparent(t), count(c) {}
        Kind kind;
        std::string name;      // material name, texture name or text
        bool transparent = false;
        int count = 1;         // quads in the call, or the parts of a mesh (MeshParts)
        Vector3 centre;        // quads: the mean of their centres, in the world (pixels for the overlay)
        float alpha = 1;       // quads: the mean alpha of their colours
    };

    void BeginFrame(const FrameInfo& frame) override;
    void SetCamera(const CameraView& view) override { view_ = view; }
    void DrawMesh(const MeshDraw& draw, bool transparent) override;
    void DrawQuads(const Matrix4x4& model, std::span<const Quad> quads) override;
    void DrawQuad2D(const Quad& quad) override;
    void DrawText2D(const TextDraw& line) override;
    void DrawQuadInWorld(const Matrix4x4& model, const Quad& quad) override;
    void SetClipRect2D(std::optional<ClipRect> rect) override;
    void EndFrame() override;
    std::optional<PixelBuffer> Capture() override { return std::nullopt; }

    const std::vector<Call>& calls() const { return last_calls_; }
    const FrameInfo& frame() const { return frame_; }
    const CameraView& view() const { return view_; }

private:
    void Record(Call call);
    static Call QuadsCall(Kind kind, const Matrix4x4& model, std::span<const Quad> quads);

    FrameInfo frame_;
    CameraView view_;
    std::vector<Call> world_;
    std::vector<Call> overlay_;
    std::vector<Call> last_calls_;
};
