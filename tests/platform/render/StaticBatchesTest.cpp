/*
 * Checks that meshes which share a material and stay put are merged into one draw call, and that a
 * mesh leaves the merge once it changes. A farmyard scene is built as JSON text and run on the
 * null renderer. The tests then compare the recorded calls with the batch and member counts of the
 * render system's scenery. Since neighbours in the scene have different materials, a post outside
 * the batch shows up as a call of its own. That makes the number of calls a measure of what is
 * still merged.
 */
#include <gmock/gmock.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Builds the JSON of one cube at (x, 0, 0). Nested in a parent's children, as the plank and the
// crate are, it moves with that parent.
std::string Post(const char* name, float x, const char* material = "Mats/Wood") {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "MeshFilter", "sharedMesh": "builtin:cube"},
              {"type": "MeshRenderer", "sharedMaterials": [")" + material + R"("]}]})";
}

// Three wooden posts and a lamp that stay put, a cart whose body moves its
// plank, and a crate on a kinematic lift; no two neighbours share a material.
std::string Farmyard() {
    // PostA, PostB and PostC are kept apart by the lamp, the plank and the crate. Putting two of
    // them side by side would change the call counts the tests expect.
    return R"({"objects": [{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},)" +
           Post("PostA", -3) + "," + Post("Lamp", -2, "Mats/Red") + "," + Post("PostB", -1) + "," +
           R"({"name": "Cart", "components": [{"type": "Rigidbody2D", "gravityScale": 0}], "children": [)" +
           Post("Plank", 0, "Mats/Blue") + "]}," +
           R"({"name": "Lift", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}], "children": [)" +
           Post("Crate", 4, "Mats/Green") + "]}," + Post("PostC", 2) + "]}";
}

// Loads the farmyard with merging left on, unlike the tests of single draws. The materials are
// written first, as the scene names them.
class StaticBatchesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteResource("Mats/Wood.mat", R"({"_Color": "#c98e4e"})");
        WriteResource("Mats/Red.mat", R"({"_Color": "#d7402f"})");
        WriteResource("Mats/Blue.mat", R"({"_Color": "#3f8fc9"})");
        WriteResource("Mats/Green.mat", R"({"_Color": "#3daa4a"})");
        LoadScene(Farmyard());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : null->calls()) out.push_back(c.name);
        return out;
    }
    const StaticBatches& Scenery() const { return RenderSystem::Get()->scenery(); }
};

TEST_F(StaticBatchesTest, PostsThatStayPutAreOneDrawWhereTheFirstStoodAndWhatMovesDrawsAlone) {
    Frames(1);
    // PostA, PostB and PostC in one call at PostA's place; the lamp has its material to itself;
    // the cart's plank and the crate on the lift ride bodies.
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Wood", "Mats/Red", "Mats/Blue", "Mats/Green"));
    // Only the posts count. The lamp also stays put, but with nothing to share its material it
    // forms no batch.
    EXPECT_EQ(Scenery().batchCount(), 1);
    EXPECT_EQ(Scenery().memberCount(), 3);

    RenderSystem::Get()->SetMergesMeshes(false);
    Frames(1);
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Wood", "Mats/Red", "Mats/Wood", "Mats/Blue", "Mats/Green", "Mats/Wood"))
        << "turned off, every mesh draws itself";
    // Switching merging off takes effect with the next frame and dissolves the existing batch,
    // giving six calls for six meshes.
    EXPECT_EQ(Scenery().batchCount(), 0);
}

TEST_F(StaticBatchesTest, APostThatChangesLeavesItsBatchForGood) {
    struct Change {
        const char* what;
        std::function<void(GameObject&)> apply;
        int drawsAfter;    // calls of a frame after the change
        int membersAfter;  // renderers still merged
    };
    // Before a change there are 4 calls: the batch, lamp, plank and crate. If PostB leaves but
    // stays visible, PostA and PostC are still one call and PostB adds its own, giving 5. If it is
    // gone from view, 4 remain. If the shared mesh or material changes, all three posts draw
    // alone, giving 6 calls and no members.
    const Change changes[] = {
        {"moved by game code", [](GameObject& o) { o.transform()->SetPosition({-1, 1, 0}); }, 5, 2},
        {"hidden", [](GameObject& o) { o.SetActive(false); }, 4, 2},
        {"renderer disabled", [](GameObject& o) { o.GetComponent<MeshRenderer>()->SetEnabled(false); }, 4, 2},
        {"given a material of its own", [](GameObject& o) { o.GetComponent<MeshRenderer>()->material()->SetColor(Color::white()); }, 5, 2},
        {"given a mesh of its own", [](GameObject& o) { o.GetComponent<MeshFilter>()->mesh(); }, 5, 2},
        // The posts share both: all three leave.
        {"its shared mesh set again", [](GameObject& o) {
             // The vertices set are the ones already there. Setting them counts as a change even
             // though the shape stays the same.
             Mesh& m = *o.GetComponent<MeshFilter>()->sharedMesh;
             m.SetVertices(m.vertices());
         }, 6, 0},
        {"its shared material turned transparent", [](GameObject& o) { o.GetComponent<MeshRenderer>()->sharedMaterial()->transparent = true; }, 6, 0},
        {"destroyed", [](GameObject& o) { Object::Destroy(&o); }, 4, 2},
    };
    for (const Change& c : changes) {
        // A post that has left does not come back, so each case needs a newly loaded scene with
        // all three merged again.
        LoadScene(Farmyard());
        Frames(2);
        ASSERT_EQ(Scenery().memberCount(), 3) << c.what;
        c.apply(*GameObject::Find("PostB"));
        Frames(2);
        EXPECT_EQ(Scenery().memberCount(), c.membersAfter) << c.what;
        EXPECT_EQ(static_cast<int>(null->calls().size()), c.drawsAfter) << c.what;
        // Four calls means PostB was not drawn: hidden, disabled or destroyed. In the destroyed
        // case the lookup gives null and the block is skipped.
        if (GameObject* back = FindByPath("PostB"); back && c.drawsAfter == 4) {
            // Both switches are turned on, whichever of the two the case had turned off.
            back->SetActive(true);
            back->GetComponent<MeshRenderer>()->SetEnabled(true);
            Frames(1);
            EXPECT_EQ(Scenery().memberCount(), 2) << c.what << ": shown again, PostB is drawn alone from then on";
            EXPECT_EQ(null->calls().size(), 5u) << c.what;
        }
        // Undoes the case that turned the shared material transparent, so the next farmyard starts
        // with opaque posts.
        Material::Load("Mats/Wood")->transparent = false;
    }
}

TEST_F(StaticBatchesTest, ABodyLessParentThatScriptsMoveTakesItsChildrenOutOfTheBatch) {
    GameObject* rail = GameObject::Create("Rail");
    GameObject::Find("PostA")->transform()->SetParent(rail->transform());
    // The posts move under the rail before the first frame, so the batch is formed with them
    // already there. Having a parent does not keep them out, as the count of 3 shows.
    GameObject::Find("PostB")->transform()->SetParent(rail->transform());
    Frames(1);
    ASSERT_EQ(Scenery().memberCount(), 3);
    rail->transform()->SetPosition({0, 2, 0});
    Frames(1);
    // Two of three members leave, and a single post is no batch, so the count falls to 0 and not
    // to 1.
    EXPECT_EQ(Scenery().memberCount(), 0) << "PostA and PostB moved with the rail, PostC is left alone";
    // PostC, PostA and PostB now follow each other: a run of one material, drawn as one.
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Red", "Mats/Blue", "Mats/Green", "Mats/Wood"));
}
}  // namespace
