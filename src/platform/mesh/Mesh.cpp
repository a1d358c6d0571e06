/*
 * Keeps a mesh's vertex channels and sub-mesh index lists consistent, and derives normals, bounds
 * and merged meshes from them. Setters check their input before changing anything, then raise the
 * version that tells holders of copies to refresh. Vertices come first, since normals, uv and
 * triangles are checked against the current vertex count. Bounds do not follow the setters:
 * RecalculateBounds has to be called after vertices change, though CombineMeshes does so itself.
 */
#include "platform/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace {

// Unlike Vector3::normalized this keeps the direction of very small sums:
// the face normals of tiny triangles are tiny too.
Vector3 Unit(Vector3 v) {
    float length = v.magnitude();
    // Only an exact zero is caught, which would otherwise divide into NaN; it comes from
    // degenerate triangles and vertices without faces.
    return length > 0.f ? v / length : Vector3{};
}

// Normals follow the inverse transpose, so they stay perpendicular to their
// surface under non-uniform scale.
Vector3 TransformNormal(const Matrix4x4& inverse, Vector3 n) {
    // The swapped row and column indices do the transposing. Under scale (2, 1, 1) the normal (1,
    // 1, 0) becomes (0.5, 1, 0) before Unit, still perpendicular to the surface direction (1, -1,
    // 0), which becomes (2, -1, 0).
    return Unit({inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                 inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                 inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z});
}

// Null when the entry cannot be used; says why in the log.
const std::vector<int>* EntryTriangles(const CombineInstance& entry, size_t k) {
    std::string where = "CombineMeshes: entry " + std::to_string(k);
    if (!entry.mesh) {
        Log::Error(where + " has no mesh");
        return nullptr;
    }
    if (entry.subMeshIndex < 0 || entry.subMeshIndex >= entry.mesh->subMeshCount()) {
        Log::Error(where + " asks for sub-mesh " + std::to_string(entry.subMeshIndex) +
                   " of a mesh with " + std::to_string(entry.mesh->subMeshCount()));
        return nullptr;
    }
    // Points into the entry's own mesh, so it holds only while that mesh lives and its sub-meshes
    // stay unchanged.
    return &entry.mesh->GetTriangles(entry.subMeshIndex);
}

// An empty list passes, which lets a caller clear a sub-mesh.
bool IndicesFit(const std::vector<int>& indices, int count) {
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [count](int i) { return i >= 0 && i < count; });
}

// A per-vertex channel is either absent or one value per vertex.
template <class T>
bool SetChannel(std::vector<T>& channel, std::vector<T> values, const char* what,
                size_t vertexCount) {
    if (!values.empty() && values.size() != vertexCount) {
        Log::Error("Mesh: " + std::to_string(values.size()) + " " + what + " for " +
                   std::to_string(vertexCount) + " vertices");
        return false;
    }
    channel = std::move(values);
    return true;
}

}  // namespace

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    // HighestIndex is -1 without triangles, so even an empty array is accepted then; a highest
    // index of 3 needs at least 4 vertices.
    if (HighestIndex() >= static_cast<int>(vertices.size())) {
        Log::Error("Mesh: " + std::to_string(vertices.size()) +
                   " vertices are fewer than the triangles use");
        return false;
    }
    // Has to compare before the move below replaces the old array. With an equal count, normals
    // and uv stay as they were, even if the positions moved.
    if (vertices.size() != vertices_.size()) {
        normals_.clear();
        uv_.clear();
    }
    vertices_ = std::move(vertices);
    ++version_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!SetChannel(normals_, std::move(normals), "normals", vertices_.size())) return false;
    ++version_;
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!SetChannel(uv_, std::move(uv), "uv", vertices_.size())) return false;
    ++version_;
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count becomes 0, and SetTriangles then refuses every sub-mesh until the count
    // grows again.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    ++version_;
}

bool Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh: no sub-mesh " + std::to_string(submesh) + " (the mesh has " +
                   std::to_string(subMeshCount()) + ")");
        return false;
    }
    if (!IndicesFit(indices, vertexCount())) {
        Log::Error("Mesh: triangles of sub-mesh " + std::to_string(submesh) +
                   " are not whole or name missing vertices");
        return false;
    }
    subMeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    ++version_;
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const {
    size_t total = 0;
    for (const auto& s : subMeshes_) total += s.size();
    std::vector<int> all;
    all.reserve(total);
    // Sub-meshes index the same vertex array, so their lists join without any shift.
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, not from zero, so the box does not stretch to the origin: x
    // values 2 and 6 give centre 4 and half-size 2.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // The unnormalised cross product is twice the face's area, which gives
    // the area weighting for free.
    std::vector<Vector3> sums(vertices_.size());
    // All sub-meshes add into the same sums, so shading runs smoothly across a border where two of
    // them share a vertex.
    for (const auto& indices : subMeshes_) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            int a = indices[t], b = indices[t + 1], c = indices[t + 2];
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) n = Unit(n);
    normals_ = std::move(sums);
    ++version_;
}

// The contents stay the same, so the version does not move and copies need no refresh.
void Mesh::Optimize() {
    vertices_.shrink_to_fit();
    normals_.shrink_to_fit();
    uv_.shrink_to_fit();
    for (auto& s : subMeshes_) s.shrink_to_fit();
    subMeshes_.shrink_to_fit();
}

void Mesh::Clear() { Assign(Mesh{}); }

void Mesh::Assign(Mesh&& other) {
    // Read before the move overwrites it with the other mesh's count. A mesh at version 7 that
    // takes over one at version 1 goes to 8, so it cannot fall back to a number a holder has
    // already seen.
    const unsigned long long version = version_;
    *this = std::move(other);
    version_ = version + 1;
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes) {
    // The first pass checks entries and settles which channels the result has. This must be known
    // before any vertex is copied, because an early entry without normals needs zeros if a later
    // one has them.
    std::vector<const std::vector<int>*> sources(entries.size());
    bool withNormals = false, withUV = false;
    for (size_t k = 0; k < entries.size(); ++k) {
        sources[k] = EntryTriangles(entries[k], k);
        if (!sources[k]) continue;
        withNormals = withNormals || !entries[k].mesh->normals_.empty();
        withUV = withUV || !entries[k].mesh->uv_.empty();
    }

    // Built aside because an entry may name this mesh, whose arrays must stay intact until the
    // last entry is read.
    Mesh out;
    out.SetSubMeshCount(mergeSubMeshes ? 1 : static_cast<int>(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k) {
        if (!sources[k]) continue;
        const Mesh& src = *entries[k].mesh;
        const Matrix4x4& m = entries[k].transform;
        // Taken before this entry's vertices are appended: after a first entry of 4 vertices,
        // index 2 of the second becomes 6.
        int base = out.vertexCount();
        // In place (the identity) the entry is copied bit for bit: a renderer that places
        // each part itself draws exactly what the part's own mesh would.
        const bool inPlace = m == Matrix4x4::identity();
        for (const Vector3& v : src.vertices_) out.vertices_.push_back(inPlace ? v : m.MultiplyPoint3x4(v));
        if (withNormals) {
            Matrix4x4 inverse = m.inverse();
            for (size_t i = 0; i < src.vertices_.size(); ++i) {
                const Vector3 n = src.normals_.empty() ? Vector3{} : src.normals_[i];
                out.normals_.push_back(inPlace ? n : TransformNormal(inverse, n));
            }
        }
        if (withUV) {
            // The entry's vertices are already in, so growing to the vertex count pads exactly its
            // share and keeps uv aligned for the next entry.
            if (src.uv_.empty()) out.uv_.resize(out.vertices_.size());
            else out.uv_.insert(out.uv_.end(), src.uv_.begin(), src.uv_.end());
        }
        auto& target = out.subMeshes_[mergeSubMeshes ? 0 : k];
        for (int index : *sources[k]) target.push_back(base + index);
    }
    out.RecalculateBounds();
    // Goes through Assign so that this mesh's version moves on from its own value, not from that
    // of the temporary.
    Assign(std::move(out));
}

int Mesh::HighestIndex() const {
    // Stays -1 when there are no indices, below any valid one, so SetVertices needs no special
    // case.
    int highest = -1;
    for (const auto& s : subMeshes_) {
        for (int i : s) highest = std::max(highest, i);
    }
    return highest;
}
