#include "meshtools/Triangulator.h"

#include <algorithm>
#include <limits>

namespace {

// A corner is cut only when it turns strictly left. The threshold is the
// smallest positive (subnormal) float, not the machine epsilon: any positive
// cross product passes and only collinear or right-turning corners fail, at
// every scale of outline.
constexpr float kLeftTurnEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

Triangulator::Triangulator(std::span<const Vector2> points)
    : m_points(points.begin(), points.end()) {}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;
    indices.reserve(3 * static_cast<size_t>(n - 2));

    // Walk the working polygon counter-clockwise whatever the input order.
    std::vector<int> V(static_cast<size_t>(n));
    const bool counterClockwise = Area() > 0;
    for (int i = 0; i < n; ++i) V[i] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    int count = 2 * nv;  // failed attempts left before the outline is called hopeless
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;

        int u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        int w = v + 1 < nv ? v + 1 : 0;

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            // v stays put, so the next try starts at the corner after the cut one.
            std::copy(V.begin() + v + 1, V.begin() + nv, V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }

    // Reversing the whole list flips every (a, b, c) to (c, b, a): clockwise.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float A = 0.f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        A += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    }
    return A * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, std::span<const int> V) const {
    const Vector2 A = m_points[V[u]];
    const Vector2 B = m_points[V[v]];
    const Vector2 C = m_points[V[w]];
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < kLeftTurnEpsilon) return false;
    // u, v, w are consecutive around the ring, so the other points are the
    // n - 3 that follow w: at most two plain runs of V, no per-point skip
    // test, and the corner's near neighbours (the likeliest blockers) first.
    const int first = w + 1 < n ? w + 1 : 0;
    const int firstEnd = std::min(first + n - 3, n);
    const int wrapEnd = n - 3 - (firstEnd - first);
    return !AnyInside(A, B, C, V.subspan(first, firstEnd - first)) &&
           !AnyInside(A, B, C, V.first(wrapEnd));
}

bool Triangulator::AnyInside(Vector2 A, Vector2 B, Vector2 C, std::span<const int> ring) const {
    // A point lies on either side of an edge about as often, so a branch per
    // point is mispredicted half the time. Testing a block before looking at
    // the result avoids that; the answer is the same as stopping at the first
    // point inside.
    constexpr size_t kBlock = 16;
    size_t p = 0;
    for (; p + kBlock <= ring.size(); p += kBlock) {
        bool any = false;
        for (size_t i = p; i < p + kBlock; ++i) any |= InsideTriangle(A, B, C, m_points[ring[i]]);
        if (any) return true;
    }
    for (; p < ring.size(); ++p) {
        if (InsideTriangle(A, B, C, m_points[ring[p]])) return true;
    }
    return false;
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    // '&' on ints, not '&&': all three signs are cheap, a branch on each is not.
    const int bc = cross(C - B, P - B) >= 0.f;
    const int ab = cross(B - A, P - A) >= 0.f;
    const int ca = cross(A - C, P - C) >= 0.f;
    return (bc & ab & ca) != 0;
}
