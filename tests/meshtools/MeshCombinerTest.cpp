// MeshCombiner::AdvancedMerge on live hierarchies (written as combine files,
// the same form the combine command reads).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "meshtools/CombineFileReader.h"
#include "meshtools/MeshCombiner.h"
#include "platform/mesh/NumberText.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Two triangles in two sub-meshes: "low" along y = 0, "high" at y = 1.
const char* kTwoPart =
    R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1], [0, 1, 0], [1, 1, 0], [0, 1, 1]],
        "submeshes": [[0, 1, 2], [3, 4, 5]]})";
// Its indices are 0, 2, 1, so Drawn() shows it as (0 0 0) (0 1 0) (1 0 0), not in vertex order.
const char* kOne = R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "submeshes": [[0, 2, 1]]})";

// Writes one child as JSON. `mesh` and `materials` are raw JSON, and an empty string leaves the
// key out. That differs from "[]" for materials: without the key the child gets no MeshRenderer,
// with "[]" it gets one that has no slots. `more` is pasted in before the closing brace, so it
// must begin with a comma.
std::string Child(const std::string& name, const std::string& mesh, const std::string& materials,
                  const std::string& more = "") {
    std::string j = R"({"name": ")" + name + "\"";
    if (!mesh.empty()) j += R"(, "mesh": )" + mesh;
    if (!materials.empty()) j += R"(, "materials": )" + materials;
    return j + more + "}";
}

// What each sub-mesh draws: its material, then every triangle as world points.
std::vector<std::string> Drawn(const Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials) {
    std::vector<std::string> out;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        std::ostringstream line;
        // A sub-mesh without a matching material shows as "?", so a mismatch in the counts fails
        // the comparison instead of reading past the end.
        line << (s < static_cast<int>(materials.size()) ? materials[s]->name() : "?") << ":";
        const auto& t = mesh.GetTriangles(s);
        for (size_t i = 0; i < t.size(); ++i) {
            const Vector3 v = mesh.vertices()[t[i]];
            // A bar opens every third point, that is, each triangle. Points are printed instead of
            // indices, so the expected texts do not depend on how the merge numbers its vertices.
            line << (i % 3 == 0 ? " |" : "") << " (" << FormatFloat(v.x) << ' ' << FormatFloat(v.y)
                 << ' ' << FormatFloat(v.z) << ")";
        }
        out.push_back(line.str());
    }
    return out;
}

// Builds a hierarchy from JSON text, merges it and keeps its parent, so a test can look at the
// components and the log afterwards.
class MeshCombinerTest : public EngineTest {
protected:
    // The parent described by `json`, merged; its drawing as Drawn() shows it.
    std::vector<std::string> Merge(const std::string& json) {
        std::string error;
        // No case.json is written: the text is parsed from memory and the path is only passed
        // along with it.
        parent = CombineFileReader::Parse(json, (scratch / "case.json").string(), error);
        EXPECT_TRUE(parent) << error;
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so a failed parse is recorded above and left by hand here.
        if (!parent) return {};
        // Cleared after parsing, so Log::Lines() holds only what the merge itself reports.
        Log::Clear();
        parent->GetComponent<MeshCombiner>()->AdvancedMerge();
        return Drawn(*parent->GetComponent<MeshFilter>()->sharedMesh,
                     parent->GetComponent<MeshRenderer>()->sharedMaterials);
    }
    std::vector<std::string> MergeChildren(const std::vector<std::string>& children) {
        std::string json = R"({"name": "Parent", "children": [)";
        // The comma goes before each child but the first, so an empty list gives a valid empty
        // array.
        for (size_t i = 0; i < children.size(); ++i) json += (i ? ", " : "") + children[i];
        return Merge(json + "]}");
    }

    // The root of the latest merge. Another merge overwrites it, so tests that merge in a loop
    // destroy the old hierarchy first.
    GameObject* parent = nullptr;
};

// The hierarchy case shows the order. A brings Paint and Wood, its child A1 brings Steel, and B
// comes last with Wood again. Wood therefore stays second, and its group holds A's upper triangle
// followed by B's.
TEST_F(MeshCombinerTest, GroupsSubMeshesByMaterialInFirstSeenOrder) {
    const struct {
        const char* label;
        std::vector<std::string> children;
        std::vector<std::string> drawn;
    } cases[] = {
        {"two children share one material",
         {Child("A", kOne, R"(["Wood"])"), Child("B", kOne, R"(["Wood"])", R"(, "position": [5, 0, 0])")},
         {"Wood: | (0 0 0) (0 1 0) (1 0 0) | (5 0 0) (5 1 0) (6 0 0)"}},
        {"one material in two slots brings both sub-meshes",
         {Child("A", kTwoPart, R"(["Wood", "Wood"])")},
         {"Wood: | (0 0 0) (1 0 0) (0 0 1) | (0 1 0) (1 1 0) (0 1 1)"}},
        {"sub-meshes without a slot are left out",
         {Child("A", kTwoPart, R"(["Paint"])")},
         {"Paint: | (0 0 0) (1 0 0) (0 0 1)"}},
        {"materials in hierarchy order, slots in order, grandchildren before the next child",
         {Child("A", kTwoPart, R"(["Paint", "Wood"])",
                R"(, "children": [)" + Child("A1", kOne, R"(["Steel"])") + "]"),
          Child("B", kOne, R"(["Wood"])")},
         {"Paint: | (0 0 0) (1 0 0) (0 0 1)",
          "Wood: | (0 1 0) (1 1 0) (0 1 1) | (0 0 0) (0 1 0) (1 0 0)",
          "Steel: | (0 0 0) (0 1 0) (1 0 0)"}},
        {"inactive children and everything below them are ignored",
         {Child("A", kOne, R"(["Wood"])"),
          Child("Off", kOne, R"(["Hidden"])",
                R"(, "active": false, "children": [)" + Child("Under", kOne, R"(["Wood"])") + "]")},
         {"Wood: | (0 0 0) (0 1 0) (1 0 0)"}},
        {"a renderer with no slots adds nothing", {Child("A", kOne, "[]")}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MergeChildren(c.children), c.drawn) << c.label;
        const std::string line = "Final mesh has " + std::to_string(c.drawn.size()) + " materials.";
        // The count must be the only line logged. Sub-meshes without a slot, inactive children and
        // a renderer with no slots are thus skipped silently, unlike the errors tested further
        // down.
        EXPECT_EQ(Log::Lines(), std::vector<std::string>{line}) << c.label;
        Object::DestroyImmediate(parent);
    }
}

TEST_F(MeshCombinerTest, TakesEveryMeshIntoWorldSpace) {
    // Parent moved, a group turned a quarter about z and scaled, the mesh below it moved again.
    const std::string json = R"({"name": "Parent", "position": [0, 0, 10], "children": [
        {"name": "Group", "position": [100, 0, 0], "rotation": [0, 0, 90], "scale": [2, 2, 2],
         "children": [)" + Child("Leaf", kOne, R"(["Wood"])", R"(, "position": [1, 0, 0])") + "]}]}";
    const std::vector<std::string> drawn = Merge(json);
    ASSERT_EQ(drawn.size(), 1u);
    // Leaf's (x, y) lands at Group + 2 * rot90(x + 1, y) = (100 - 2y, 2x + 2), plus the parent's z.
    const Mesh& mesh = *parent->GetComponent<MeshFilter>()->sharedMesh;
    // In the order of the indices 0, 2, 1: Leaf's (0, 0) gives (100, 2), (0, 1) gives (100 - 2, 2)
    // = (98, 2), and (1, 0) gives (100, 2 + 2) = (100, 4). The parent's own offset of 10 is part
    // of the result because the points are in world space.
    const std::vector<Vector3> expected{{100, 2, 10}, {98, 2, 10}, {100, 4, 10}};
    const auto& t = mesh.GetTriangles(0);
    ASSERT_EQ(t.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A quarter turn in float arithmetic is not exact, so the points are compared by distance
        // with a small tolerance.
        EXPECT_NEAR(Vector3::Distance(mesh.vertices()[t[i]], expected[i]), 0, 1e-4f) << i;
    }
}

// The log order shows one walk over the children for each material. Paint meets Bare; Wood meets
// Bare and then B, whose slot 1 has no sub-mesh since its mesh has only one; Steel meets Bare
// again. The errors stop neither the walk nor the merge.
TEST_F(MeshCombinerTest, HolderWithoutRendererIsReportedOncePerMaterial) {
    const std::vector<std::string> drawn = MergeChildren({
        Child("A", kTwoPart, R"(["Paint", "Wood"])"),
        Child("Bare", kOne, ""),
        Child("B", kOne, R"(["Steel", "Wood"])"),
    });
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{
                                "error: Bare has no MeshRenderer",
                                "error: Bare has no MeshRenderer",
                                // B's second slot has no sub-mesh behind it.
                                "error: B has no sub-mesh 1 for its material slot 1",
                                "error: Bare has no MeshRenderer",
                                "Final mesh has 3 materials.",
                            }));
}

TEST_F(MeshCombinerTest, NothingToMergeGivesAnEmptyMeshAndNoMaterials) {
    // Once with no children and once with a child that has neither mesh nor materials. Such a
    // plain group is not an error, whereas a child with a mesh and no renderer is.
    for (const std::vector<std::string>& children :
         {std::vector<std::string>{}, std::vector<std::string>{Child("Group", "", "")}}) {
        EXPECT_TRUE(MergeChildren(children).empty());
        EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Final mesh has 0 materials."});
        // The filter must hold an empty mesh, not a null one, as it is dereferenced here and in
        // Merge().
        const Mesh& mesh = *parent->GetComponent<MeshFilter>()->sharedMesh;
        EXPECT_EQ(mesh.vertexCount(), 0);
        EXPECT_EQ(mesh.subMeshCount(), 0);
        EXPECT_TRUE(parent->GetComponent<MeshRenderer>()->sharedMaterials.empty());
        Object::DestroyImmediate(parent);
    }
}

TEST_F(MeshCombinerTest, LeavesTheChildrenAloneAndMergingAgainGivesTheSame) {
    const std::vector<std::string> children{Child("A", kTwoPart, R"(["Paint", "Wood"])"),
                                            Child("B", kOne, R"(["Wood"])")};
    const std::vector<std::string> first = MergeChildren(children);
    GameObject* a = parent->transform()->Find("A")->gameObject();
    const auto aMesh = a->GetComponent<MeshFilter>()->sharedMesh;
    // A copy of the vertices, not a reference, so a change made in place is noticed as well as a
    // replaced mesh.
    const auto aVertices = aMesh->vertices();
    // The parent's own mesh and materials are not merged into themselves.
    Log::Clear();
    // The parent now carries a mesh and two materials from the first run. Counting them as input
    // would add every triangle a second time.
    parent->GetComponent<MeshCombiner>()->AdvancedMerge();
    EXPECT_EQ(Drawn(*parent->GetComponent<MeshFilter>()->sharedMesh,
                    parent->GetComponent<MeshRenderer>()->sharedMaterials),
              first);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh, aMesh);
    EXPECT_EQ(aMesh->vertices(), aVertices);
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterials.size(), 2u);
    EXPECT_TRUE(a->activeSelf());
}

// The parent has a filter but no renderer, while the child is complete and could be merged, so
// only the parent can be the reason for the refusal.
TEST_F(MeshCombinerTest, WithoutItsOwnHolderAndRendererItChangesNothing) {
    GameObject* alone = GameObject::Create("Alone");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(alone->transform(), false);
    child->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>();
    child->AddComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>("Wood")};
    auto* filter = alone->AddComponent<MeshFilter>();
    alone->AddComponent<MeshCombiner>()->AdvancedMerge();
    // Still null: the check comes before anything is stored, so no half-finished result is left on
    // the filter.
    EXPECT_EQ(filter->sharedMesh, nullptr);
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{
                                "error: MeshCombiner on Alone needs a MeshFilter and a MeshRenderer "
                                "beside it to take the merged mesh"});
    // The return value says that the operation was found by name, not that it merged anything: the
    // parent still has no renderer.
    EXPECT_TRUE(alone->GetComponent<MeshCombiner>()->CallOperation("AdvancedMerge"));
}

}  // namespace
