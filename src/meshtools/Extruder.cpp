/*
 * Builds the slab from one triangulation, used for both caps, plus a strip of walls. Front point i
 * and back point i sit at i and n + i, so adding n to an index moves it to the back ring.
 */
#include "meshtools/Extruder.h"

#include <algorithm>
#include <vector>

#include "meshtools/Triangulator.h"

std::shared_ptr<Mesh> Extruder::GetExtrudedMeshFromPoints(std::span<const Vector2> poly,
                                                          float frontDistance,
                                                          float backDistance) {
    const float front = std::min(frontDistance, 0.f);
    const float back = std::max(backDistance, 0.f);
    const std::vector<int> cap = Triangulator(poly).Triangulate();
    const int n = static_cast<int>(poly.size());

    std::vector<Vector3> vertices(2 * poly.size());
    for (int i = 0; i < n; ++i) {
        vertices[i] = {poly[i].x, poly[i].y, front};
        vertices[n + i] = {poly[i].x, poly[i].y, back};
    }

    std::vector<int> indices;
    indices.reserve(2 * cap.size() + 6 * poly.size());
    indices.insert(indices.end(), cap.begin(), cap.end());
    // The back cap faces the other way: same triangles, reversed.
    for (size_t t = 0; t + 2 < cap.size(); t += 3) {
        indices.insert(indices.end(), {cap[t + 2] + n, cap[t + 1] + n, cap[t] + n});
    }
    for (int j = 0; j < n; ++j) {
        // The modulo closes the ring: with n = 4 the last edge has j = 3 and k = 0, giving wall
        // triangles (3, 0, 7) and (0, 4, 7).
        int k = (j + 1) % n;
        indices.insert(indices.end(), {j, k, j + n, k, k + n, j + n});
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices), 0);
    // Normals and bounds are worked out from the geometry, so both calls must come after the
    // vertices and triangles are set.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->Optimize();
    return mesh;
}
