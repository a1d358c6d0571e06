#include "meshtools/Triangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "meshtools/PolygonShapes.h"

namespace {

// Shoelace sum in double: the reference the float results are held to.
double SignedArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

double PolygonArea(const std::vector<Vector2>& p) {
    double sum = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        sum += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    }
    return 0.5 * sum;
}

struct ExactCase {
    std::string name;
    std::vector<Vector2> points;
    std::vector<int> expected;
};

class TriangulateExactly : public testing::TestWithParam<ExactCase> {};

TEST_P(TriangulateExactly, GivesTheseIndices) {
    EXPECT_EQ(Triangulator(GetParam().points).Triangulate(), GetParam().expected);
}

// A notch reaches down from the top so that its bottom point (1, dip) sits on
// the diagonal (0, 0)-(2, 0) of the first corner tried, the tip (1, -1).
std::vector<Vector2> NotchedOutline(float dip) {
    return {{1, -1}, {2, 0}, {2, 2}, {1, dip}, {0, 2}, {0, 0}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangulateExactly,
    testing::Values(
        ExactCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
        ExactCase{"SquareCounterClockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        ExactCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        // Its corners turn left by far less than the float machine epsilon:
        // any left turn counts, at every scale.
        ExactCase{"TinyTriangle", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, {1, 0, 2}},
        // Collinear outline: area 0, no corner turns left, nothing is cut.
        ExactCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, {}},
        // The crossed square cuts one triangle, then every corner turns right:
        // what was found comes back as found, (3, 2, 1) and not (1, 2, 3).
        ExactCase{"BowTieGivesUpUnreversed", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {3, 2, 1}},
        ExactCase{"NoPoints", {}, {}},
        ExactCase{"OnePoint", {{3, 4}}, {}},
        ExactCase{"TwoPoints", {{0, 0}, {1, 1}}, {}}),
    [](const auto& info) { return info.param.name; });

// Corner (5, 0, 1) is tried first. With the notch point exactly on its edge
// it is no ear, so the first triangle found (the last one returned) is the
// next corner's; lifted a little, the notch point no longer blocks it.
TEST(Triangulator, PointOnAnEarEdgeBlocksThatEar) {
    auto firstFound = [](const std::vector<int>& indices) {
        return std::vector<int>(indices.end() - 3, indices.end());
    };
    auto onEdge = Triangulator(NotchedOutline(0.f)).Triangulate();
    auto offEdge = Triangulator(NotchedOutline(0.01f)).Triangulate();
    ASSERT_EQ(onEdge.size(), 12u);
    ASSERT_EQ(offEdge.size(), 12u);
    EXPECT_EQ(firstFound(onEdge), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(firstFound(offEdge), (std::vector<int>{1, 0, 5}));
}

// Any simple polygon, either way round: n - 2 clockwise triangles that cover
// exactly its area.
void ExpectCover(const std::vector<Vector2>& points) {
    auto indices = Triangulator(points).Triangulate();
    const int n = static_cast<int>(points.size());
    ASSERT_EQ(indices.size(), 3u * (n - 2));
    double covered = 0;
    for (size_t t = 0; t < indices.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(indices[t + k] >= 0 && indices[t + k] < n);
        double area = SignedArea(points[indices[t]], points[indices[t + 1]], points[indices[t + 2]]);
        EXPECT_LT(area, 0.0) << "triangle " << t / 3 << " is not clockwise";
        covered -= area;
    }
    double whole = std::fabs(PolygonArea(points));
    EXPECT_NEAR(covered, whole, 1e-6 * whole);
}

TEST(Triangulator, SimplePolygonsGetNMinusTwoClockwiseTrianglesCoveringThem) {
    const std::vector<std::pair<std::string, std::vector<Vector2>>> polygons = {
        {"star 10", shapes::Star(10)},
        {"star 200", shapes::Star(200)},
        {"comb 12", shapes::Comb(12)},
        {"comb 300", shapes::Comb(300)},
        {"spiral 120", shapes::Spiral(120)},
        {"hexagon", shapes::Star(6, 3.f, 3.f)},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
    };
    for (const auto& [name, points] : polygons) {
        SCOPED_TRACE(name);
        ExpectCover(points);
        std::vector<Vector2> reversed(points.rbegin(), points.rend());
        SCOPED_TRACE("reversed");
        ExpectCover(reversed);
    }
}

// The triangulator keeps its own copy: the caller may reuse its array.
TEST(Triangulator, KeepsItsOwnCopyOfThePoints) {
    std::vector<Vector2> points{{0, 0}, {1, 0}, {0, 1}};
    Triangulator triangulator(points);
    points = {{0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(triangulator.Triangulate(), (std::vector<int>{1, 0, 2}));
}

}  // namespace
