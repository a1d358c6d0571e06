/*
 * Sorts submitted work into opaque meshes and blended items, then replays both to a renderer. The
 * lists hold indices into shared storage, and blended entries carry a view depth taken on
 * submission, so meshes and quad groups can be ordered together.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRuns.h"

void RenderQueue::AddMesh(MeshDraw draw) {
    if (!draw.mesh) return;
    const size_t index = meshes_.size();
    const bool transparent = draw.material && draw.material->transparent;
    // Worked out before draw is moved into meshes_, which leaves its mesh pointer empty.
    const Vector3 centre = draw.model.MultiplyPoint3x4(draw.mesh->bounds().center);
    meshes_.push_back(std::move(draw));
    if (transparent) blended_.push_back({view_.Depth(centre), true, index});
    else opaque_.push_back(index);
}

void RenderQueue::AddQuads(const Matrix4x4& model, std::span<const Quad> quads, Vector3 centre) {
    if (quads.empty()) return;
    // Stores an offset and count, not a span, because quads_ may reallocate as it grows; 3 quads
    // added after 5 give first 5, count 3.
    groups_.push_back({model, quads_.size(), quads.size()});
    quads_.insert(quads_.end(), quads.begin(), quads.end());
    blended_.push_back({view_.Depth(centre), false, groups_.size() - 1});
}

void RenderQueue::DrawTo(Renderer& renderer, MeshRuns* runs) {
    if (runs) {
        std::vector<const MeshDraw*> opaque;
        opaque.reserve(opaque_.size());
        // These pointers hold because nothing is added to meshes_ while drawing.
        for (size_t i : opaque_) opaque.push_back(&meshes_[i]);
        runs->Draw(opaque, renderer);
    } else {
        for (size_t i : opaque_) renderer.DrawMesh(meshes_[i], false);
    }
    // Far first; equal depths keep the order they were handed in (hierarchy order).
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    for (const Blended& b : blended_) {
        if (b.isMesh) {
            renderer.DrawMesh(meshes_[b.index], true);
            continue;
        }
        const QuadGroup& g = groups_[b.index];
        renderer.DrawQuads(g.model, std::span<const Quad>(quads_).subspan(g.first, g.count));
    }
}
