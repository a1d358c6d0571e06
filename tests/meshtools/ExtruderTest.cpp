#include "meshtools/Extruder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "meshtools/PolygonShapes.h"
#include "meshtools/Triangulator.h"

namespace {


TEST(Extruder, LaysOutRingsThenCapsThenWalls) {
    auto mesh = Extruder::GetExtrudedMeshFromPoints(shapes::kUnitSquare, -0.249f, 0.249f);
    const std::vector<Vector3> vertices{{0, 0, -0.249f}, {1, 0, -0.249f}, {1, 1, -0.249f},
                                        {0, 1, -0.249f}, {0, 0, 0.249f},  {1, 0, 0.249f},
                                        {1, 1, 0.249f},  {0, 1, 0.249f}};
    const std::vector<int> indices{
        3, 2, 1, 1, 0, 3,                          // front cap, as triangulated
        5, 6, 7, 7, 4, 5,                          // back cap, reversed, on the back ring
        0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5,        // walls of edges 0-1 and 1-2
        2, 3, 6, 3, 7, 6, 3, 0, 7, 0, 4, 7};       // walls of edges 2-3 and 3-0
    EXPECT_EQ(mesh->vertices(), vertices);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->triangles(), indices);
    EXPECT_EQ(mesh->normals().size(), vertices.size());
    EXPECT_EQ(mesh->bounds().min(), (Vector3{0, 0, -0.249f}));
    EXPECT_EQ(mesh->bounds().max(), (Vector3{1, 1, 0.249f}));
}

TEST(Extruder, ClampsTheDepthsSoTheSlabSpansZeroDepth) {
    struct Depths { float front, back, frontZ, backZ; };
    const Depths table[] = {
        {0.5f, -0.5f, 0.f, 0.f},   // both on the wrong side: both caps at z = 0
        {-1.f, 2.f, -1.f, 2.f},
        {0.3f, 0.7f, 0.f, 0.7f},
        {-0.3f, -0.7f, -0.3f, 0.f},
    };
    for (const auto& d : table) {
        SCOPED_TRACE(testing::Message() << "front " << d.front << " back " << d.back);
        auto mesh = Extruder::GetExtrudedMeshFromPoints(shapes::kUnitSquare, d.front, d.back);
        const auto& v = mesh->vertices();
        ASSERT_EQ(v.size(), 8u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].z, d.frontZ);
            EXPECT_EQ(v[i + 4].z, d.backZ);
        }
    }
}

TEST(Extruder, HoldsTwoCapsAndSixWallIndicesPerPoint) {
    struct Outline { const char* name; std::vector<Vector2> points; };
    const Outline outlines[] = {
        {"star", shapes::Star(20)},
        {"clockwise comb", [] { auto c = shapes::Comb(16); return std::vector<Vector2>(c.rbegin(), c.rend()); }()},
        {"crossed square, cut short", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"two points, walls only", {{0, 0}, {1, 0}}},
        {"nothing", {}},
    };
    for (const auto& o : outlines) {
        SCOPED_TRACE(o.name);
        const size_t n = o.points.size();
        const auto cap = Triangulator(o.points).Triangulate();
        auto mesh = Extruder::GetExtrudedMeshFromPoints(o.points, -0.249f, 0.249f);
        EXPECT_EQ(mesh->vertices().size(), 2 * n);
        const auto indices = mesh->triangles();
        ASSERT_EQ(indices.size(), 2 * cap.size() + 6 * n);
        EXPECT_TRUE(std::equal(cap.begin(), cap.end(), indices.begin()));
    }
}

// The rim vertices are shared by cap and walls, so their normals lean out of
// both, weighted by area. Square, depth 1, every triangle of area 1/2.
// Front corner (0, 0): one front-cap triangle (-z), one wall triangle of edge
// 0-1 (-y), both of edge 3-0 (-x). Back corner: one back-cap triangle (+z),
// both of edge 0-1, one of edge 3-0.
TEST(Extruder, AveragesNormalsAtTheRim) {
    auto mesh = Extruder::GetExtrudedMeshFromPoints(shapes::kUnitSquare, -0.5f, 0.5f);
    const std::pair<int, Vector3> corners[] = {{0, Vector3{-1.f, -0.5f, -0.5f}},
                                               {4, Vector3{-0.5f, -1.f, 0.5f}}};
    for (const auto& [vertex, sum] : corners) {
        SCOPED_TRACE(vertex);
        Vector3 expected = sum / std::sqrt(1.5f);
        Vector3 n = mesh->normals()[vertex];
        EXPECT_NEAR(n.x, expected.x, 1e-6f);
        EXPECT_NEAR(n.y, expected.y, 1e-6f);
        EXPECT_NEAR(n.z, expected.z, 1e-6f);
    }
}

}  // namespace
