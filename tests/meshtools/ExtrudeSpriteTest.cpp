// ExtrudeSprite: the outline of the nearest polygon collider up the hierarchy,
// extruded onto the object's own MeshFilter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "meshtools/PolygonShapes.h"
#include "meshtools/ExtrudeSprite.h"
#include "meshtools/Extruder.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"

namespace {

// Builds small object trees and compares the mesh that ExtrudeSprite puts on its MeshFilter with
// one that Extruder makes directly from the expected outline, so the tests judge the choice of
// outline and depths, not the extrusion itself. Extrusion is reached in three ways: by a direct
// call, as an operation called by name, and through the loading of a scene. The log is part of the
// result too, as a refused extrusion must leave exactly one line in it.
const std::vector<Vector2> kTriangle{{0, 0}, {2, 0}, {0, 1}};

// The lists must agree in order as well as in content: the same shape with its vertices listed
// differently fails.
void ExpectSameMesh(const Mesh& actual, const Mesh& expected, const std::string& label) {
    EXPECT_EQ(actual.vertices(), expected.vertices()) << label;
    EXPECT_EQ(actual.triangles(), expected.triangles()) << label;
    EXPECT_EQ(actual.normals(), expected.normals()) << label;
}

class ExtrudeSpriteTest : public EngineTest {
protected:
    GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    static void AddCollider(GameObject* o, std::vector<Vector2> points) {
        o->AddComponent<PolygonCollider2D>()->SetPoints(std::move(points));
    }
    // Adds the filter along with the sprite; the test for missing parts adds its components itself
    // because it needs a sprite without one.
    static ExtrudeSprite* AddSprite(GameObject* o) {
        o->AddComponent<MeshFilter>();
        return o->AddComponent<ExtrudeSprite>();
    }
};

TEST_F(ExtrudeSpriteTest, UsesTheNearestColliderUpTheHierarchy) {
    // Which outline the sprite at the bottom of Top/Middle/Bottom takes, by where colliders sit.
    const struct {
        const char* label;
        // An empty list means that the object gets no collider. Where the square is present it
        // sits above the triangle, as the wrong answer for a search that goes too far up.
        std::vector<Vector2> top, middle, bottom;
        const std::vector<Vector2>& expected;
    } cases[] = {
        {"own object", shapes::kUnitSquare, {}, kTriangle, kTriangle},
        {"parent", shapes::kUnitSquare, kTriangle, {}, kTriangle},
        {"grandparent", kTriangle, {}, {}, kTriangle},
    };
    for (const auto& c : cases) {
        GameObject* top = Object("Top");
        GameObject* middle = Object("Middle", top);
        GameObject* bottom = Object("Bottom", middle);
        if (!c.top.empty()) AddCollider(top, c.top);
        if (!c.middle.empty()) AddCollider(middle, c.middle);
        if (!c.bottom.empty()) AddCollider(bottom, c.bottom);
        ExtrudeSprite* sprite = AddSprite(bottom);
        // The two depths differ in size and from the defaults of 0.249 either way, so swapped or
        // ignored settings would change the mesh.
        sprite->frontDistance = -0.75f;
        sprite->backDistance = 1.5f;

        std::shared_ptr<Mesh> mesh = sprite->Extrude();
        ASSERT_TRUE(mesh) << c.label;
        EXPECT_EQ(bottom->GetComponent<MeshFilter>()->sharedMesh, mesh) << c.label;
        ExpectSameMesh(*mesh, *Extruder::GetExtrudedMeshFromPoints(c.expected, -0.75f, 1.5f), c.label);
        // Destroying the top takes its children along, so the next case starts without this one's
        // objects.
        Object::DestroyImmediate(top);
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ExtrudeSpriteTest, FailsWithoutChangingAnythingWhenSomethingIsMissing) {
    const struct {
        const char* label;
        bool collider, filter;
        std::string message;
    } cases[] = {
        {"no collider", false, true, "error: Error : No polygon collider in prarent"},
        {"no MeshFilter", true, false, "error: Lonely has no MeshFilter to take the extruded mesh"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since the log is compared whole with a single message.
        Log::Clear();
        GameObject* parent = Object("Parent");
        GameObject* lonely = Object("Lonely", parent);
        // The collider goes on the parent, so in the second case the outline can be found and only
        // the filter is lacking.
        if (c.collider) AddCollider(parent, shapes::kUnitSquare);
        auto* sprite = lonely->AddComponent<ExtrudeSprite>();
        // A mesh already in place shows that a failure keeps the old one, where a null filter
        // could not tell keeping from clearing.
        auto before = std::make_shared<Mesh>();
        if (c.filter) lonely->AddComponent<MeshFilter>()->sharedMesh = before;

        EXPECT_EQ(sprite->Extrude(), nullptr) << c.label;
        EXPECT_EQ(Log::Lines(), std::vector<std::string>{c.message}) << c.label;
        if (c.filter) {
            EXPECT_EQ(lonely->GetComponent<MeshFilter>()->sharedMesh, before) << c.label;
        }
        Object::DestroyImmediate(parent);
    }
}

TEST_F(ExtrudeSpriteTest, ExtrudeIsAnOperationByNameAndNothingRunsOnItsOwn) {
    GameObject* piece = Object("Piece");
    AddCollider(piece, kTriangle);
    ExtrudeSprite* sprite = AddSprite(piece);
    Frames(3);
    EXPECT_EQ(piece->GetComponent<MeshFilter>()->sharedMesh, nullptr) << "Start extrudes nothing";

    // The call's result is only tested for success, so the mesh is read back from the filter.
    EXPECT_TRUE(sprite->CallOperation("Extrude"));
    auto mesh = piece->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_TRUE(mesh);
    ExpectSameMesh(*mesh, *Extruder::GetExtrudedMeshFromPoints(kTriangle, -0.249f, 0.249f), "defaults");
}

// A scene builds its meshes from the collider outlines as it loads, with the
// depths each ExtrudeSprite was given, hidden pieces included; objects outside
// ExtrudeOnLoad's reach stay bare.
TEST_F(ExtrudeSpriteTest, ExtrudeOnLoadBuildsTheMeshesOfItsHierarchy) {
    // No frame is stepped after this, so the meshes have to be there by the time the load returns.
    engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/meshtools/fixtures/ExtrudedTrack.json",
                         "ExtrudedTrack", -1);
    const Transform* track = GameObject::Find("Track")->transform();
    const auto meshOf = [&](const char* path) {
        return track->Find(path)->GetComponent<MeshFilter>()->sharedMesh;
    };
    ASSERT_TRUE(meshOf("Ramp"));
    ExpectSameMesh(*meshOf("Ramp"),
                   *Extruder::GetExtrudedMeshFromPoints(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 1}}, -1, 0.5f),
                   "Ramp");
    ASSERT_TRUE(meshOf("Ground/Surface"));
    EXPECT_EQ(meshOf("Ground/Surface")->vertexCount(), 8);
    // The -0.249 in z is the default front depth, unlike the Ramp's own -1, so each piece is built
    // with its own settings.
    EXPECT_EQ(meshOf("Ground/Surface")->bounds().min(), (Vector3{-10, -1, -0.249f}));
    ASSERT_TRUE(meshOf("Spare"));
    EXPECT_EQ(meshOf("Spare")->vertexCount(), 8);
    // Looked up by name in the whole scene, not below Track as the others are.
    EXPECT_EQ(GameObject::Find("Loose")->GetComponent<MeshFilter>()->sharedMesh, nullptr);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

}  // namespace
