/*
 * Keeps a vertex array, vertex buffer and index buffer per mesh, keyed by the mesh's address, and
 * refills them when the mesh's version differs from the stored one. Get finds or makes the entry
 * and has Upload flatten the mesh's channels into one interleaved buffer. Sweep and the destructor
 * free entries through Release. These methods issue GL calls, so the context must be current, at
 * destruction too.
 */
#include "platform/render/GpuMeshes.h"

#include <cstdint>

#include "platform/mesh/Mesh.h"
#include "platform/render/Renderer.h"

namespace {
constexpr int kFloatsPerVertex = 9;
}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [key, b] : buffers_) Release(b);
}

void GpuMeshes::Release(Buffers& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
    b.vao = b.vbo = b.ibo = 0;
}

const GpuMeshes::Buffers* GpuMeshes::Get(const std::shared_ptr<const Mesh>& mesh, const MeshParts* parts, bool& uploaded) {
    uploaded = false;
    if (!mesh || mesh->vertexCount() == 0) return nullptr;
    // Map entries don't move when others are added, so the returned pointer holds until Sweep
    // erases this one.
    Buffers& b = buffers_[mesh.get()];
    // Another mesh may have been made at a freed one's address.
    const bool same = b.vao && b.mesh.lock() == mesh;
    // `parts` is not compared: other parts for an unchanged mesh have no effect until its version
    // moves.
    if (same && b.version == mesh->version()) return &b;
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    b.mesh = mesh;
    b.version = mesh->version();
    Upload(*mesh, parts, b);
    uploaded = true;
    return &b;
}

void GpuMeshes::Upload(const Mesh& mesh, const MeshParts* parts, Buffers& b) {
    // Interleaved position, normal, uv, part; missing channels are zeros.
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    std::vector<float> data;
    data.reserve(v.size() * kFloatsPerVertex);
    // Advances with the vertices, so firstVertex must ascend. With {0, 100, 250}, vertex 99 gets
    // part 0 and vertex 100 part 1; an empty part is stepped over.
    size_t part = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        while (parts && part + 1 < parts->firstVertex.size() && static_cast<int>(i) >= parts->firstVertex[part + 1]) ++part;
        const Vector3 normal = i < n.size() ? n[i] : Vector3{};
        const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y, static_cast<float>(part)});
    }
    std::vector<uint32_t> indices;
    b.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The offset is taken before appending: after a first submesh of 6 indices, the second
        // starts at byte 24.
        b.subMeshes.emplace_back(indices.size() * sizeof(uint32_t), static_cast<GLsizei>(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    // Bound first because the vertex array records the index buffer binding and the attribute
    // layout set below.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
}

void GpuMeshes::Sweep() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}
