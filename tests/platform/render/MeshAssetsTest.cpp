/*
 * Meshes are loaded by name, either built-in shapes or OBJ resources, and then used through
 * MeshFilter or changed directly. A name keeps giving the same shared mesh, and MeshFilter::mesh()
 * replaces it with a private copy before anything is edited. Mesh data carries a version that
 * rises with each change to drawn data, so a user of the mesh can tell when its copy is out of
 * date.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "platform/mesh/CombineInstance.h"
#include "platform/scene/SceneError.h"
#include "platform/render/MeshAssets.h"
#include "platform/render/MeshFilter.h"

namespace {
using ::testing::HasSubstr;

class MeshAssetsTest : public RenderTest {};

// Every triangle faces the side its normals point to (clockwise seen from
// there), and that side is away from the shape's centre.
TEST_F(MeshAssetsTest, BuiltinShapesWindOutwardWithMatchingNormals) {
    // The cube has 6 faces of 4 vertices and 2 triangles, so 24 vertices and 36 indices. The
    // cylinder has 24 side segments of 4 vertices and 6 indices, plus two caps of 25 vertices and
    // 24 triangles: 146 vertices and 288 indices.
    const struct {
        const char* name;
        int vertices, indices;
        Vector3 size;
    } shapes[] = {{"builtin:cube", 24, 36, {1, 1, 1}},
                  {"builtin:quad", 4, 6, {1, 1, 0}},
                  {"builtin:cylinder", 24 * 4 + 2 * 25, 24 * 6 + 2 * 24 * 3, {1, 1, 1}}};
    for (const auto& k : shapes) {
        std::string error;
        auto mesh = MeshAssets::Load(k.name, error);
        ASSERT_TRUE(mesh) << error;
        EXPECT_EQ(mesh->vertexCount(), k.vertices) << k.name;
        EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>(k.indices)) << k.name;
        EXPECT_NEAR(mesh->bounds().size().x, k.size.x, 1e-3f) << k.name;
        EXPECT_NEAR(mesh->bounds().size().y, k.size.y, 1e-3f) << k.name;
        EXPECT_NEAR(mesh->bounds().size().z, k.size.z, 1e-3f) << k.name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto t = mesh->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points to the side from which the corners run
            // clockwise in this left-handed space. A positive dot product with the stored normal
            // means that winding and lighting agree on the front.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            EXPECT_GT(Vector3::Dot(face, n[t[i]]), 0) << k.name << " triangle " << i / 3;
            const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3;
            // The shapes are convex around the origin, so an outward face points the same way as
            // its own centre. The quad has no thickness and so no outside to test.
            if (std::string(k.name) != "builtin:quad") {
                EXPECT_GT(Vector3::Dot(face, centre), 0) << k.name;
            }
        }
        EXPECT_EQ(MeshAssets::Load(k.name, error), mesh) << "loaded once";
        EXPECT_EQ(MeshAssets::NameOf(mesh.get()), k.name);
    }
    // The quad faces the camera, which looks along +z.
    std::string error;
    EXPECT_EQ(MeshAssets::Load("builtin:quad", error)->normals()[0], Vector3(0, 0, -1));
}

TEST_F(MeshAssetsTest, ObjResourcesLoadWithNormalsAndBadOnesSayWhere) {
    // The file gives no normals, so they come from the winding. The face 1 3 2 has edges (2, 1, 0)
    // and (2, 0, 0), whose cross product is (0, 0, -2), hence a normal of z = -1.
    WriteResource("Meshes/Ramp.obj", "v 0 0 0\nv 2 0 0\nv 2 1 0\nf 1 3 2\n");
    WriteResource("Meshes/Broken.obj", "v 0 0 0\nf 1 2 3\n");
    std::string error;
    auto ramp = MeshAssets::Load("Meshes/Ramp", error);
    ASSERT_TRUE(ramp) << error;
    EXPECT_EQ(ramp->vertexCount(), 3);
    ASSERT_EQ(ramp->normals().size(), 3u);
    EXPECT_NEAR(ramp->normals()[0].z, -1, 1e-6f);
    EXPECT_EQ(MeshAssets::Load("Meshes/Broken", error), nullptr);
    EXPECT_THAT(error, HasSubstr("Broken.obj:2"));
    EXPECT_EQ(MeshAssets::Load("builtin:sphere", error), nullptr);
    EXPECT_THAT(error, HasSubstr("builtin:sphere"));
    EXPECT_EQ(MeshAssets::Load("Meshes/Nothing", error), nullptr);
    EXPECT_THAT(error, HasSubstr("Meshes/Nothing.obj"));
}

// A scene refers to a mesh by name, and Dump writes the same name back rather than the mesh data.
// A value that is not text stops the load with an error naming the field and the object.
TEST_F(MeshAssetsTest, SceneMeshFieldsNameShapesAndFailOnUnknownOnes) {
    LoadScene(R"({"objects": [{"name": "Crate", "components": [{"type": "MeshFilter", "sharedMesh": "builtin:cube"}]}]})");
    MeshFilter* f = GameObject::Find("Crate")->GetComponent<MeshFilter>();
    ASSERT_TRUE(f->sharedMesh);
    EXPECT_EQ(f->Dump()["sharedMesh"], "builtin:cube");
    try {
        LoadScene(R"({"objects": [{"name": "Crate", "components": [{"type": "MeshFilter", "sharedMesh": 3}]}]})");
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("sharedMesh"));
        EXPECT_THAT(e.what(), HasSubstr("Crate"));
    }
}

TEST_F(MeshAssetsTest, OwnMeshIsACopyMadeOnce) {
    std::string error;
    auto cube = MeshAssets::Load("builtin:cube", error);
    GameObject* go = GameObject::Create("Tractor");
    auto* f = go->AddComponent<MeshFilter>();
    f->sharedMesh = cube;
    auto own = f->mesh();
    EXPECT_NE(own, cube);
    // Asking for the own mesh also changes what sharedMesh holds, and this is why the next call
    // finds the copy and makes no other.
    EXPECT_EQ(f->sharedMesh, own);
    EXPECT_EQ(f->mesh(), own);
    // The vertex count is kept and every position is set to zero, which would show at once in the
    // cube if the data were shared.
    own->SetVertices(std::vector<Vector3>(own->vertices().size()));
    EXPECT_NE(cube->vertices()[0], Vector3{}) << "the shared cube is untouched";
    f->sharedMesh = cube;  // another mesh chosen (the tractor picks a look)
    EXPECT_NE(f->mesh(), own);
}

TEST_F(MeshAssetsTest, EveryChangeOfMeshDataMovesTheVersionOn) {
    Mesh m;
    unsigned long long last = m.version();
    // The baseline moves on after every step, so each operation has to raise the version by
    // itself.
    const auto changed = [&](const char* what) {
        EXPECT_GT(m.version(), last) << what;
        last = m.version();
    };
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    changed("vertices");
    m.SetTriangles({0, 2, 1}, 0);
    changed("triangles");
    m.RecalculateNormals();
    changed("normals");
    m.SetUV({{0, 0}, {1, 0}, {0, 1}});
    changed("uv");
    m.SetSubMeshCount(2);
    changed("sub-mesh count");
    // The mesh is combined from a separate copy because m is also the target, whose data is
    // replaced.
    auto other = std::make_shared<Mesh>(m);
    m.CombineMeshes({CombineInstance{other, 0, Matrix4x4::identity()}}, true);
    changed("combine");
    m.Clear();
    changed("clear");
    // Clear has left no vertices, so indices 0 to 2 point at nothing and the call is refused.
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_EQ(m.version(), last) << "a refused change is no change";
    m.RecalculateBounds();
    m.Optimize();
    EXPECT_EQ(m.version(), last) << "bounds and capacity are not drawn data";
}
}  // namespace
