/*
 * Splits an outline into convex polygons. Decompose cleans the points, rejects outlines it cannot
 * handle, turns the rest counter-clockwise and returns a convex one whole if it has few enough
 * corners; others are cut into triangles by Triangulate and joined into larger pieces by Merge.
 * The ear, convexity and shared-edge tests rely on that counter-clockwise order.
 */
#include "platform/physics/ConvexDecomposer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEpsilon = 1e-7f;

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a, 0 when all
// three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const ConvexDecomposer::Polygon& p) {
    float a = 0;
    // Shoelace sum: the unit square ends up as 1 when listed counter-clockwise and -1 when
    // clockwise.
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // The signs are strict: segments that merely touch at an end or lie on one line do not count.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Works only for a counter-clockwise triangle; points on its edges count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The union of two convex pieces that share the edge a->b (in `p`) and b->a (in `q`).
ConvexDecomposer::Polygon Joined(const ConvexDecomposer::Polygon& p, size_t i, const ConvexDecomposer::Polygon& q,
                                 size_t j) {
    ConvexDecomposer::Polygon out;
    const size_t n = p.size(), m = q.size();
    for (size_t k = 0; k < n; ++k) out.push_back(p[(i + 1 + k) % n]);  // b ... a
    for (size_t k = 2; k < m; ++k) out.push_back(q[(j + k) % m]);      // after a ... before b
    return out;
}
}  // namespace

ConvexDecomposer::Polygon ConvexDecomposer::Cleaned(const Polygon& outline) {
    Polygon p;
    for (Vector2 v : outline) {
        // kEpsilon is held against a squared distance, so points closer than about 0.0003 become
        // one.
        if (p.empty() || (v - p.back()).sqrMagnitude() > kEpsilon) p.push_back(v);
    }
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= kEpsilon) p.pop_back();
    // Drop points on a straight line between their neighbours.
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        const Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
        if (std::fabs(Cross(a, b, c)) <= kEpsilon) {
            // i stays put, because the next point has moved into this slot.
            p.erase(p.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return p;
}

bool ConvexDecomposer::CrossesItself(const Polygon& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool ConvexDecomposer::IsConvex(const Polygon& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        // A right turn beyond rounding error is a dent.
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEpsilon) return false;
    }
    return true;
}

// Ear clipping: cuts off a corner that turns left and holds no other point, until three corners
// remain, so 6 corners give 4 triangles. guard counts the corners tried since the last cut and
// ends the loop when none can be cut.
std::vector<ConvexDecomposer::Polygon> ConvexDecomposer::Triangulate(const Polygon& ccw) {
    std::vector<Polygon> triangles;
    std::vector<size_t> left(ccw.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    size_t guard = 0;
    for (size_t i = 0; left.size() > 3 && guard < 2 * left.size() + 1;) {
        const size_t n = left.size();
        const Vector2 a = ccw[left[(i + n - 1) % n]], b = ccw[left[i % n]], c = ccw[left[(i + 1) % n]];
        bool ear = Cross(a, b, c) > kEpsilon;
        for (size_t k = 0; ear && k < n; ++k) {
            const Vector2 v = ccw[left[k]];
            // Compared by value, so another point at the same place as a corner does not block the
            // ear.
            if (v == a || v == b || v == c) continue;
            ear = !InTriangle(v, a, b, c);
        }
        if (ear) {
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<long>(i % n));
            guard = 0;
        } else {
            i = (i + 1) % n;
            ++guard;
        }
    }
    if (left.size() != 3) return {};  // no ear left: the outline was not simple after all
    triangles.push_back({ccw[left[0]], ccw[left[1]], ccw[left[2]]});
    return triangles;
}

void ConvexDecomposer::Merge(std::vector<Polygon>& parts, int maxVertices) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t x = 0; x < parts.size() && !merged; ++x) {
            for (size_t y = x + 1; y < parts.size() && !merged; ++y) {
                const Polygon& p = parts[x];
                const Polygon& q = parts[y];
                for (size_t i = 0; i < p.size() && !merged; ++i) {
                    for (size_t j = 0; j < q.size() && !merged; ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears reversed in
                        // the other one.
                        if (p[i] != q[(j + 1) % q.size()] || p[(i + 1) % p.size()] != q[j]) continue;
                        Polygon u = Joined(p, i, q, j);
                        // Joining keeps each shared corner once: two triangles make 3 + 3 - 2 = 4
                        // corners.
                        if (static_cast<int>(u.size()) > maxVertices || !IsConvex(u)) continue;
                        parts[x] = std::move(u);
                        parts.erase(parts.begin() + static_cast<long>(y));
                        merged = true;
                    }
                }
            }
        }
    }
}

bool ConvexDecomposer::Decompose(const Polygon& outline, int maxVertices, std::vector<Polygon>& parts,
                                 std::string& error) {
    parts.clear();
    Polygon p = Cleaned(outline);
    if (p.size() < 3) {
        error = "an outline needs at least 3 distinct points";
        return false;
    }
    if (CrossesItself(p)) {
        error = "the outline crosses itself";
        return false;
    }
    const float area = SignedArea(p);
    if (std::fabs(area) <= kEpsilon) {
        error = "the outline has no area";
        return false;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    // A convex outline with too many corners still goes on to be cut and regrouped within
    // maxVertices.
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        parts.push_back(std::move(p));
        return true;
    }
    parts = Triangulate(p);
    if (parts.empty()) {
        error = "the outline cannot be split into convex parts";
        return false;
    }
    Merge(parts, maxVertices);
    return true;
}
