/*
 * Checks the box and mesh types with small shapes whose results can be worked out by hand. Quad()
 * supplies a mesh with two triangle lists, used by the Mesh tests directly and by the
 * CombineMeshes fixture as one of its sources. Calls that must be refused are counted through the
 * shared log, which is why those tests clear it before they begin.
 */
#include "platform/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/core/Log.h"

namespace {

TEST(Bounds, GrowsToHoldPointsAndCountsItsSurfaceAsInside) {
    // The arguments are the centre and the full size, while extents holds half of it: y runs from
    // 1 - 4/2 = -1 to 1 + 4/2 = 3. With no depth, the box holds points at z = 1 alone.
    Bounds b({1, 1, 1}, {2, 4, 0});
    EXPECT_EQ(b.min(), (Vector3{0, -1, 1}));
    EXPECT_EQ(b.max(), (Vector3{2, 3, 1}));
    EXPECT_EQ(b.extents, (Vector3{1, 2, 0}));
    EXPECT_TRUE(b.Contains({2, 3, 1}));
    EXPECT_FALSE(b.Contains({1, 1, 1.01f}));
    b.Encapsulate(Vector3{-2, 0, 3});
    EXPECT_EQ(b.min(), (Vector3{-2, -1, 1}));
    EXPECT_EQ(b.max(), (Vector3{2, 3, 3}));
    // This box spans -1 to 1 in x and z and 9 to 11 in y, so it moves just the lower z and the
    // upper y.
    b.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
    EXPECT_EQ(b.min(), (Vector3{-2, -1, -1}));
    EXPECT_EQ(b.max(), (Vector3{2, 11, 3}));
    EXPECT_EQ(b.size(), (Vector3{4, 12, 4}));
}

// Two sub-meshes of one quad, so every check sees more than one list.
Mesh Quad() {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    mesh.SetSubMeshCount(2);
    // Both triangles are wound to face -z; the normals expected in the combining tests rest on
    // this order.
    mesh.SetTriangles({0, 3, 2}, 0);
    mesh.SetTriangles({2, 1, 0}, 1);
    return mesh;
}

TEST(Mesh, RefusesIndicesAndArraysThatDoNotFit) {
    Log::Clear();
    Mesh mesh = Quad();
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}, 0));     // vertex 4 does not exist
    EXPECT_FALSE(mesh.SetTriangles({0, 1, -1}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));        // not whole triangles
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 2));     // no such sub-mesh
    EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}}));       // indices would dangle
    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(mesh.SetUV({{0, 0}}));
    // One line for each of the seven refused calls. Building the quad came after the log was
    // cleared, so it must not log either. The checks below show that a refused call leaves the
    // mesh as it was.
    EXPECT_EQ(Log::Lines().size(), 7u);
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 2, 2, 1, 0}));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
}

TEST(Mesh, NewVertexCountDropsNormalsAndUv) {
    Mesh mesh = Quad();
    mesh.RecalculateNormals();
    ASSERT_TRUE(mesh.SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {0, 1, 1}}));
    EXPECT_EQ(mesh.normals().size(), 4u);  // same count: still one per vertex
    // Five vertices are accepted because the indices, at most 3, still point at existing ones.
    // Normals and UVs need one entry per vertex, so four of them no longer fit and are dropped.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {0, 1, 1}, {5, 5, 5}}));
    EXPECT_TRUE(mesh.normals().empty());
    EXPECT_TRUE(mesh.uv().empty());
}

// Vertex 0 is shared by a triangle of area 2 facing -z and one of area 1/2
// facing -y; vertex 4 belongs to no triangle.
TEST(Mesh, NormalsAreAreaWeightedAtSharedVertices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {9, 9, 9}, {1, 0, 0}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 5, 3}, 1);
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 6u);
    // The edge cross products, twice the areas in length, are (0, 0, -4) and (0, -1, 0). Their
    // sum, halved, is (0, -0.5, -2), of length sqrt(4.25). The triangles are in different
    // sub-meshes, so the sum must run over all lists.
    ExpectNear(mesh.normals()[0], Vector3{0, -0.5f, -2} / std::sqrt(4.25f));
    ExpectNear(mesh.normals()[1], {0, 0, -1});
    ExpectNear(mesh.normals()[3], {0, -1, 0});
    // With nothing to add up the normal stays exactly zero; dividing by its length would give NaN.
    EXPECT_EQ(mesh.normals()[4], Vector3{});
}

TEST(Mesh, BoundsOptimizeAndClear) {
    Mesh mesh = Quad();
    mesh.SetVertices({{0, 0, -1}, {2, 0, 0}, {2, 1, 0}, {-3, 1, 0}});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().min(), (Vector3{-3, 0, -1}));
    EXPECT_EQ(mesh.bounds().max(), (Vector3{2, 1, 0}));
    auto vertices = mesh.vertices();
    mesh.Optimize();
    // Optimize must keep the order of vertices and indices.
    EXPECT_EQ(mesh.vertices(), vertices);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{2, 1, 0}));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    // A cleared mesh keeps one empty sub-mesh.
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_EQ(mesh.bounds(), Bounds{});
}

class CombineMeshesTest : public testing::Test {
protected:
    void SetUp() override {
        auto quad = std::make_shared<Mesh>(Quad());
        quad->RecalculateNormals();  // all (0, 0, -1)
        quad_ = quad;
        auto tri = std::make_shared<Mesh>();
        tri->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        tri->SetTriangles({0, 1, 2}, 0);
        tri->SetNormals({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}});  // deliberately not unit, nor a face normal
        tri_ = tri;
        // Twice as wide and moved: points scale, normals lean the other way.
        stretched_ = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {2, 1, 1});
        // A quarter turn about z: -z normals stay, (1, 1, 0) turns to (-1, 1, 0).
        turned_ = Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 90), {1, 1, 1});
    }

    // The quad comes twice, its second list first, so the result shows the order of the entries
    // and not that of the meshes.
    std::vector<CombineInstance> Entries() const {
        return {{quad_, 1, stretched_}, {tri_, 0, turned_}, {quad_, 0, Matrix4x4::identity()}};
    }

    std::shared_ptr<const Mesh> quad_, tri_;
    Matrix4x4 stretched_, turned_;
};

TEST_F(CombineMeshesTest, AppendsEntriesInOrderWithShiftedIndices) {
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "one sub-mesh per entry");
        Mesh out;
        out.CombineMeshes(Entries(), merge);
        // Every entry brings all the vertices of its mesh, even those its sub-mesh does not use: 4
        // + 3 + 4 = 11. The indices therefore shift by 0, 4 and 7, and {0, 3, 2} of the last entry
        // becomes {7, 10, 9}.
        ASSERT_EQ(out.vertexCount(), 11);
        ExpectNear(out.vertices()[1], {14, 0, 0});   // quad vertex 1, stretched and moved
        ExpectNear(out.vertices()[5], {0, 1, 0});    // tri vertex 1, turned
        ExpectNear(out.vertices()[8], {2, 0, 0});    // quad vertex 1 again, as it was
        const std::vector<int> first{2, 1, 0}, second{4, 5, 6}, third{7, 10, 9};
        if (merge) {
            ASSERT_EQ(out.subMeshCount(), 1);
            std::vector<int> all(first);
            all.insert(all.end(), second.begin(), second.end());
            all.insert(all.end(), third.begin(), third.end());
            EXPECT_EQ(out.GetTriangles(0), all);
        } else {
            ASSERT_EQ(out.subMeshCount(), 3);
            EXPECT_EQ(out.GetTriangles(0), first);
            EXPECT_EQ(out.GetTriangles(1), second);
            EXPECT_EQ(out.GetTriangles(2), third);
        }
        // The bounds are up to date without a call to RecalculateBounds.
        ExpectNear(out.bounds().min(), {0, 0, 0});
        ExpectNear(out.bounds().max(), {14, 1, 1});
    }
}

TEST_F(CombineMeshesTest, TransformsNormalsByTheInverseTranspose) {
    Mesh out;
    out.CombineMeshes({{tri_, 0, stretched_}, {tri_, 0, turned_}, {quad_, 0, stretched_}}, true);
    ASSERT_EQ(out.normals().size(), 10u);
    // Doubling x halves the normal's x: (1, 1, 0) becomes (0.5, 1, 0), then is brought to unit
    // length. Using the matrix itself would give (2, 1, 0), which no longer stands square to the
    // stretched surface.
    ExpectNear(out.normals()[0], Vector3{0.5f, 1, 0} / std::sqrt(1.25f));
    ExpectNear(out.normals()[3], Vector3{-1, 1, 0} / std::sqrt(2.f));
    ExpectNear(out.normals()[6], {0, 0, -1});
}

TEST_F(CombineMeshesTest, FillsMissingChannelsAndKeepsSlotsOfBadEntries) {
    auto withUV = std::make_shared<Mesh>(*tri_);
    withUV->SetUV({{0.5f, 0.5f}, {1, 0}, {0, 1}});
    auto bare = std::make_shared<Mesh>();
    bare->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare->SetTriangles({0, 1, 2}, 0);
    Log::Clear();
    Mesh out;
    // The null mesh and the quad's missing sub-mesh 2 each log a line and leave an empty list, so
    // entry i is still sub-mesh i. They add no vertices, so the third entry starts at vertex 3.
    // Where one source has UVs or normals, the sources without them are filled with zeros.
    out.CombineMeshes({{bare, 0, {}}, {nullptr, 0, {}}, {withUV, 0, {}}, {quad_, 2, {}}}, false);
    EXPECT_EQ(Log::Lines().size(), 2u);
    ASSERT_EQ(out.subMeshCount(), 4);
    EXPECT_TRUE(out.GetTriangles(1).empty());
    EXPECT_TRUE(out.GetTriangles(3).empty());
    EXPECT_EQ(out.GetTriangles(2), (std::vector<int>{3, 4, 5}));
    ASSERT_EQ(out.uv().size(), 6u);
    EXPECT_EQ(out.uv()[0], Vector2{});
    EXPECT_EQ(out.uv()[3], (Vector2{0.5f, 0.5f}));
    ASSERT_EQ(out.normals().size(), 6u);
    EXPECT_EQ(out.normals()[0], Vector3{});
}

TEST_F(CombineMeshesTest, CanCombineAMeshIntoItself) {
    auto mesh = std::make_shared<Mesh>(Quad());
    // The mesh is both source and target, so its old data must be read before it is replaced. The
    // second entry's {2, 1, 0} moves up by 4 to {6, 5, 4}.
    mesh->CombineMeshes({{mesh, 0, stretched_}, {mesh, 1, Matrix4x4::identity()}}, true);
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 3, 2, 6, 5, 4}));
    ExpectNear(mesh->vertices()[1], {14, 0, 0});
}

TEST_F(CombineMeshesTest, NothingToCombineGivesAnEmptyMesh) {
    Mesh out = Quad();
    // Unmerged there is one sub-mesh per entry, hence none here; merged there is one whatever the
    // entries. Either way the old contents go.
    out.CombineMeshes({}, false);
    EXPECT_EQ(out.vertexCount(), 0);
    EXPECT_EQ(out.subMeshCount(), 0);
    out.CombineMeshes({}, true);
    EXPECT_EQ(out.subMeshCount(), 1);
    EXPECT_TRUE(out.triangles().empty());
}

}  // namespace
