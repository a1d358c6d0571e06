#pragma once
// Runs of opaque draws drawn as one: consecutive draws (in the queue's order)
// that share a material -- the parts of a wagon, the roof boards of each
// beehive -- go to the backend as one draw of a mesh holding their meshes one
// after another (Mesh::CombineMeshes), each part placed by its own model
// matrix this frame (MeshParts). The triangles are drawn in the same order
// and placed exactly as alone, so the picture is the same, pixel for pixel,
// whatever moves. The merged meshes are kept while runs of the same meshes
// keep coming (eight hives share one) and dropped once no frame uses them.
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/mesh/CombineInstance.h"
#include "platform/render/Renderer.h"

class MeshRuns {
public:
    // Draws the opaque `draws` in order through `renderer`.
    void Draw(std::span<const MeshDraw* const> draws, Renderer& renderer);
    // Drops the merged meshes that no run used since the last call; call once a frame.
    void Sweep();

    int keptCount() const { return static_cast<int>(merged_.size()); }

    // The parts' meshes one after another, each as it is (the identity), with
    // where each part's vertices start: a mesh for MeshParts.
    static std::shared_ptr<Mesh> MergeParts(const std::vector<CombineInstance>& parts, std::vector<int>& firstVertex);

private:
    struct Source {
        const Mesh* mesh;
        unsigned long long version;
        int subMesh;
        auto operator<=>(const Source&) const = default;
    };
    struct Merged {
        std::vector<std::weak_ptr<const Mesh>> sources;  // an address reused by another mesh is no match
        std::shared_ptr<const Mesh> mesh;
        std::vector<int> firstVertex;
        bool used = false;
    };

    // Whether draws[a] and draws[b] may be drawn as parts of one mesh.
    static bool Joins(const MeshDraw& a, const MeshDraw& b);
    void DrawRun(std::span<const MeshDraw* const> run, Renderer& renderer);
    const Merged& MergedFor(std::span<const MeshDraw* const> run);

    std::map<std::vector<Source>, Merged> merged_;
};
