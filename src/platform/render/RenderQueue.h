#pragma once
// What the drawables hand in for one frame, and the order it is drawn in:
// opaque meshes first (the depth buffer sorts them), then everything that
// blends (transparent materials, sprites, text, particles) from far to near.
#include <memory>
#include <span>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/Renderer.h"

class MeshRuns;

class RenderQueue {
public:
    explicit RenderQueue(const CameraView& view) : view_(view) {}

    const CameraView& view() const { return view_; }
    void AddMesh(MeshDraw draw);
    // Quads in the model's local plane; `centre` (world) decides their place in the far-to-near order.
    void AddQuads(const Matrix4x4& model, std::span<const Quad> quads, Vector3 centre);

    // With `runs`, consecutive opaque draws of one material go as one (MeshRuns).
    void DrawTo(Renderer& renderer, MeshRuns* runs = nullptr);

private:
    struct Blended {
        float depth;
        bool isMesh;
        size_t index;  // into meshes_ or groups_
    };
    struct QuadGroup {
        Matrix4x4 model;
        size_t first, count;  // into quads_
    };

    CameraView view_;
    std::vector<MeshDraw> meshes_;
    std::vector<size_t> opaque_;
    std::vector<Blended> blended_;
    std::vector<QuadGroup> groups_;
    std::vector<Quad> quads_;
};
