// Splitting collider outlines into the convex parts Box2D can take.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexDecomposer.h"

namespace {
using Polygon = ConvexDecomposer::Polygon;

// Shoelace sum: positive for counterclockwise outlines, negative for clockwise ones, and 0 for an
// empty one. The unit square gives 1, the clockwise L below gives -3.
float SignedArea(const Polygon& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
}

// Takes the cross product at each corner and fails on a right turn. The small tolerance lets
// straight-line corners and rounding through. Two points would pass as well, so the caller checks
// the corner count separately.
bool ConvexCcw(const Polygon& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6f) return false;
    }
    return true;
}

Polygon Regular(int n, float radius) {
    Polygon p;
    for (int i = 0; i < n; ++i) p.push_back({radius * std::cos(6.2831853f * i / n), radius * std::sin(6.2831853f * i / n)});
    return p;
}

// Corners alternate between radius 1 and 0.4, so five points give ten corners, and every inner one
// bends inwards and forces a split.
Polygon Star(int points) {
    Polygon p;
    for (int i = 0; i < 2 * points; ++i) {
        const float r = i % 2 ? 0.4f : 1.f, a = 3.14159265f * i / points;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// The part count is an upper bound, not an exact number, so a better split still passes.
struct Outline {
    const char* name;
    Polygon points;
    size_t maxParts;
};
}  // namespace

TEST(ConvexDecomposer, PartsAreConvexSmallEnoughAndCoverTheOutline) {
    const Outline outlines[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2},
        {"12-gon", Regular(12, 1), 2},
        {"40-gon", Regular(40, 3), 7},  // 38 triangles, at most 6 to a part
        {"5-point star", Star(5), 5},
        {"ramp with repeated and straight-line points", {{0, 0}, {2, 0}, {4, 0}, {4, 0}, {4, 1}, {3, 1}, {0, 0.1f}}, 1},
    };
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.name);
        std::vector<Polygon> parts;
        std::string error;
        // At most 8 corners to a part, Box2D's default polygon limit. A 12-gon makes 10 triangles,
        // and 8 corners hold 6 of them, hence its bound of 2 parts.
        ASSERT_TRUE(ConvexDecomposer::Decompose(o.points, 8, parts, error)) << error;
        EXPECT_LE(parts.size(), o.maxParts);
        float total = 0;
        for (const Polygon& part : parts) {
            EXPECT_GE(part.size(), 3u);
            EXPECT_LE(part.size(), 8u);
            EXPECT_TRUE(ConvexCcw(part));
            total += SignedArea(part);
        }
        // The parts are counterclockwise, so their areas add up as positives: a gap lowers the sum
        // and an overlap raises it. The outline may be clockwise, hence the absolute value.
        EXPECT_NEAR(total, std::fabs(SignedArea(o.points)), 1e-4f);
    }
}

TEST(ConvexDecomposer, RefusesOutlinesWithoutAnInside) {
    // The last outline also has a signed area of 0 (-4 and 4 cancel), so the crossing must be
    // reported rather than the missing area.
    const std::pair<Polygon, const char*> bad[] = {
        {{{0, 0}, {1, 0}}, "at least 3 distinct points"},
        {{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, "at least 3 distinct points"},
        {{{0, 0}, {1, 1}, {2, 2}}, "no area"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
    };
    for (const auto& [points, why] : bad) {
        std::vector<Polygon> parts;
        std::string error;
        EXPECT_FALSE(ConvexDecomposer::Decompose(points, 8, parts, error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
        // A refused outline must leave no half-made parts behind.
        EXPECT_TRUE(parts.empty());
    }
}
