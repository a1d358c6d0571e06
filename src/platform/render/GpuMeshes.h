#pragma once
// Vertex and index buffers of the meshes being drawn, one set per mesh,
// uploaded at first use and again whenever the mesh's version moves on.
// Buffers of meshes that no longer exist are released by Sweep. Each vertex
// carries the index of the part it belongs to (MeshParts), 0 for a mesh
// drawn alone.
#include "platform/render/GlApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

class Mesh;
struct MeshParts;

class GpuMeshes {
public:
    struct Buffers {
        std::weak_ptr<const Mesh> mesh;
        unsigned long long version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<size_t, GLsizei>> subMeshes;  // byte offset and index count
    };

    ~GpuMeshes();
    // Null for an empty mesh. `uploaded` is set when data went to the GPU.
    // `parts` (may be null) says where each part's vertices start; a mesh's
    // parts are those it was first uploaded with.
    const Buffers* Get(const std::shared_ptr<const Mesh>& mesh, const MeshParts* parts, bool& uploaded);
    void Sweep();

private:
    static void Upload(const Mesh& mesh, const MeshParts* parts, Buffers& b);
    static void Release(Buffers& b);

    std::unordered_map<const Mesh*, Buffers> buffers_;
};
