#pragma once
// Simple polygons that make ear clipping work: shared by the tests and the
// triangulation benchmark.
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/math/Vector2.h"

namespace shapes {

// The unit square, counter-clockwise from the origin.
inline const std::vector<Vector2> kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// n points (n even) alternating between two radii, counter-clockwise: every
// inner point is a reflex corner.
inline std::vector<Vector2> Star(int n, float outer = 10.f, float inner = 4.f) {
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) {
        float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// n points (n even): a bar from (0, 0) to (t, 0) with t = (n - 2) / 2 tall
// pointed teeth along its top, counter-clockwise.
inline std::vector<Vector2> Comb(int n) {
    const int teeth = (n - 2) / 2;
    std::vector<Vector2> points{{0, 0}, {static_cast<float>(teeth), 0}};
    for (int i = teeth - 1; i >= 0; --i) {
        points.push_back({static_cast<float>(i) + 0.5f, 10});
        points.push_back({static_cast<float>(i), 1});
    }
    return points;
}

// n points winding inwards as a band two points wide: deep pockets, long
// ear searches.
inline std::vector<Vector2> Spiral(int n) {
    const int half = n / 2;
    std::vector<Vector2> outer, inner;
    for (int i = 0; i < half; ++i) {
        float a = 0.35f * static_cast<float>(i);
        float r = 2.f + 0.6f * a;
        outer.push_back({(r + 0.5f) * std::cos(a), (r + 0.5f) * std::sin(a)});
        inner.push_back({(r - 0.5f) * std::cos(a), (r - 0.5f) * std::sin(a)});
    }
    std::vector<Vector2> points(outer.begin(), outer.end());
    points.insert(points.end(), inner.rbegin(), inner.rend());
    return points;
}

}  // namespace shapes
