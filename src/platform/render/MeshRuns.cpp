/*
 * Splits the draws into runs and sends each run of two or more to the renderer as a single draw.
 * Draw lengthens a run while Joins accepts the next draw, and DrawRun then gets the merged mesh
 * from MergedFor, which reuses an entry of merged_ or builds it. MergedFor also marks the entry as
 * used, and Sweep drops those left unmarked since the sweep before.
 */
#include "platform/render/MeshRuns.h"

#include <algorithm>

#include "platform/mesh/Mesh.h"

// Materials are matched by pointer, so two equal copies do not join, while two draws without a
// material do.
bool MeshRuns::Joins(const MeshDraw& a, const MeshDraw& b) {
    return a.material == b.material && !a.parts && !b.parts && a.mesh && b.mesh;
}

void MeshRuns::Draw(std::span<const MeshDraw* const> draws, Renderer& renderer) {
    for (size_t first = 0; first < draws.size();) {
        size_t end = first + 1;
        while (end < draws.size() && end - first < MeshParts::kMaxParts && Joins(*draws[first], *draws[end])) ++end;
        DrawRun(draws.subspan(first, end - first), renderer);
        first = end;
    }
}

void MeshRuns::DrawRun(std::span<const MeshDraw* const> run, Renderer& renderer) {
    if (run.size() == 1) {
        renderer.DrawMesh(*run.front(), false);
        return;
    }
    const Merged& merged = MergedFor(run);
    auto parts = std::make_shared<MeshParts>();
    parts->firstVertex = merged.firstVertex;
    for (const MeshDraw* d : run) parts->models.push_back(d->model);
    renderer.DrawMesh({merged.mesh, 0, Matrix4x4::identity(), run.front()->material, std::move(parts)}, false);
}

const MeshRuns::Merged& MeshRuns::MergedFor(std::span<const MeshDraw* const> run) {
    std::vector<Source> key;
    // The version is part of the key, so a mesh whose version has changed gets a new entry and the
    // old one is left for Sweep.
    for (const MeshDraw* d : run) key.push_back({d->mesh.get(), d->mesh->version(), d->subMesh});
    Merged& m = merged_[key];
    const bool current = m.mesh && std::equal(m.sources.begin(), m.sources.end(), run.begin(), run.end(),
                                              [](const auto& source, const MeshDraw* d) { return source.lock() == d->mesh; });
    m.used = true;
    if (current) return m;
    std::vector<CombineInstance> parts;
    m.sources.clear();
    for (const MeshDraw* d : run) {
        parts.push_back({d->mesh, d->subMesh, Matrix4x4::identity()});
        m.sources.push_back(d->mesh);
    }
    m.mesh = MergeParts(parts, m.firstVertex);
    return m;
}

std::shared_ptr<Mesh> MeshRuns::MergeParts(const std::vector<CombineInstance>& parts, std::vector<int>& firstVertex) {
    firstVertex.clear();
    // Parts of 4, 6 and 5 vertices start at 0, 4 and 10; a part counts its whole mesh, whichever
    // sub-mesh it draws.
    int vertices = 0;
    for (const CombineInstance& part : parts) {
        firstVertex.push_back(vertices);
        vertices += part.mesh ? part.mesh->vertexCount() : 0;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->CombineMeshes(parts, true);
    return mesh;
}

void MeshRuns::Sweep() {
    for (auto it = merged_.begin(); it != merged_.end();) {
        if (!it->second.used) {
            it = merged_.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}
