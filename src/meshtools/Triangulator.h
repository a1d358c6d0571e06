#pragma once
// Cuts a simple polygon into triangles by ear clipping. The result indexes
// the caller's points, three per triangle, each triangle clockwise (x right,
// y up) whichever way the outline runs.
#include <span>
#include <vector>

#include "platform/math/Vector2.h"

class Triangulator {
public:
    explicit Triangulator(std::span<const Vector2> points);

    // n - 2 triangles for a simple polygon of n points. An outline that runs
    // out of ears (self-crossing, or collinear / repeated points in the way)
    // stops early and returns the triangles found so far, in the order found
    // and with the winding they were found in.
    std::vector<int> Triangulate() const;

private:
    // Signed shoelace area, positive for a counter-clockwise outline.
    float Area() const;
    // Whether the corner V[v] between V[u] and V[w] is an ear that can be cut
    // from the working polygon V[0..n-1].
    bool Snip(int u, int v, int w, int n, std::span<const int> V) const;
    // Whether any point named in `ring` lies inside triangle A, B, C.
    bool AnyInside(Vector2 A, Vector2 B, Vector2 C, std::span<const int> ring) const;
    // Edges and corners count as inside.
    static bool InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P);

    std::vector<Vector2> m_points;
};
