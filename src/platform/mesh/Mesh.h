#pragma once
// Triangle mesh data shared by whoever draws it: holders keep a
// std::shared_ptr<Mesh>, so one mesh can sit on many objects.
//
// Winding: the camera looks along +z, and a triangle (a, b, c) faces the side
// its normal Cross(b - a, c - a) points to, i.e. it is clockwise as seen from
// the side it faces.
//
// The setters keep the arrays consistent: every index refers to an existing
// vertex, and normals / uv are either empty or one per vertex. A rejected
// call logs an error and leaves the mesh as it was.
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/mesh/CombineInstance.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Mesh {
public:
    Mesh() = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // A new vertex count drops normals and uv, which no longer match.
    // Refused when existing indices would point past the new end.
    bool SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void SetSubMeshCount(int count);
    // Indices come in threes and must name existing vertices.
    bool SetTriangles(std::vector<int> indices, int submesh);
    // Empty for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int submesh) const;
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<int> triangles() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted average of the face normals around each vertex; a vertex
    // that no triangle uses gets a zero normal.
    void RecalculateNormals();
    // Releases spare capacity. It never welds, reorders or strips anything:
    // callers (the extruder above all) rely on the vertex and index order
    // they set.
    void Optimize();
    // Back to a new mesh: no vertices, one empty sub-mesh.
    void Clear();

    // Replaces this mesh with the entries' sub-meshes: each entry appends all
    // of its mesh's vertices (points by the matrix, normals by its inverse
    // transpose) and the chosen sub-mesh's indices shifted past the vertices
    // already there, in entry order. mergeSubMeshes puts every entry into one
    // sub-mesh, otherwise sub-mesh k holds entry k. An entry without a mesh or
    // with a missing sub-mesh logs an error and adds nothing (it still keeps
    // its empty sub-mesh, so k keeps matching the entry). Normals and uv are
    // kept when any source has them; sources without get zeros. An entry placed
    // by the identity is copied exactly (its normals as they are). An entry may
    // name this mesh itself.
    void CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes);

    // Changes whenever vertices, normals, uv or triangles change, so whoever
    // keeps a copy of the data elsewhere (GPU buffers) knows when to refresh it.
    unsigned long long version() const { return version_; }

private:
    int HighestIndex() const;
    // Replaces the contents with `other`'s, still counting as a change of this mesh.
    void Assign(Mesh&& other);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
    Bounds bounds_;
    unsigned long long version_ = 0;
};
