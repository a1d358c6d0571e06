/*
 * Materials are loaded from resource files, checked for format errors, and attached to
 * MeshRenderers to test when they are shared and when copied. Load hands out one shared object per
 * path. A renderer's sharedMaterial is whatever was assigned to it, while material() first swaps
 * in a private copy, so tinting through it leaves other users alone.
 */
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/scene/SceneError.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
using ::testing::HasSubstr;

class MaterialTest : public RenderTest {};

// The equality check compares the objects themselves, so a second Load must return the very same
// material and not an equal one. A missing file gives null with an empty log, unlike a malformed
// file, which is logged.
TEST_F(MaterialTest, ShippedPieceMaterialsLoadOnceAndAreShared) {
    auto normal = Material::Load("DefaultMat/DefaultMat");
    auto limit = Material::Load("DefaultMat/YellowMat");
    ASSERT_TRUE(normal && limit);
    EXPECT_EQ(normal->color(), Color::white());
    EXPECT_EQ(limit->GetColor("_Color"), Color(1, 210 / 255.f, 31 / 255.f));
    EXPECT_FALSE(limit->transparent);
    EXPECT_EQ(Material::Load("DefaultMat/DefaultMat"), normal);
    EXPECT_EQ(Material::Load("DefaultMat/Nothing"), nullptr);
    EXPECT_TRUE(Log::Lines().empty()) << "a missing material is an answer, not an error";
}

// Colours may be arrays of numbers from 0 to 1 or hex text with two digits for alpha: 80 hex is
// 128, so alpha is 128 / 255. A null texture is accepted and means none.
TEST_F(MaterialTest, FileFormatReadsColoursTextureAndFlags) {
    WriteResource("Mats/Glass.mat", R"({"_Color": [0.2, 0.4, 0.6, 0.5], "_Tint": "#ff000080", "transparent": true,
                                        "lit": false, "texture": null})");
    auto m = Material::Load("Mats/Glass");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(m->HasProperty("_Tint"));
    EXPECT_NEAR(m->GetColor("_Tint").a, 128 / 255.f, 1e-6f);
    EXPECT_TRUE(m->transparent);
    EXPECT_FALSE(m->lit);
    EXPECT_EQ(m->texture(), nullptr);
    EXPECT_EQ(m->name(), "Mats/Glass");
}

TEST_F(MaterialTest, MalformedFilesAreReportedWithFileAndKey) {
    // The unfinished object is 11 characters long, so its error is placed at column 12, just past
    // the end. 1e999 is valid JSON syntax but too large for a double.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"_Color": "#12"})", "\"_Color\""},
        {R"({"colour": "#ffffff"})", "\"colour\""},
        {R"({"transparent": "yes"})", "\"transparent\""},
        {R"({"texture": "Pictures/Missing"})", "Pictures/Missing"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"_Color": )", "line 1, column 12: invalid JSON"},
        {R"({"_Color": [1e999, 0, 0]})", "number overflow"},
        {"[1]", "not a JSON object"},
    };
    int n = 0;
    for (const auto& k : cases) {
        // A new path for each case keeps the result of an earlier Load from answering for this
        // one.
        const std::string path = "Mats/Bad" + std::to_string(n++);
        WriteResource(path + ".mat", k.text);
        // With the log emptied per case, exactly one line must follow, naming both the file and
        // the fault.
        Log::Clear();
        EXPECT_EQ(Material::Load(path), nullptr) << k.text;
        ASSERT_EQ(Log::Lines().size(), 1u) << k.text;
        EXPECT_THAT(Log::Lines()[0], HasSubstr(path + ".mat")) << k.text;
        EXPECT_THAT(Log::Lines()[0], HasSubstr(k.expected)) << k.text;
    }
}

TEST_F(MaterialTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    auto normal = Material::Load("DefaultMat/DefaultMat");
    auto red = Material::Load("DefaultMat/RedMat");
    GameObject* a = GameObject::Create("Piece A");
    GameObject* b = GameObject::Create("Piece B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    for (MeshRenderer* r : {ra, rb}) r->SetSharedMaterial(normal);

    // The piece colouring: back to the normal material, then tint the renderer's own copy.
    ra->SetSharedMaterial(red);
    // Assigning a shared material makes no copy; the copy comes from the material() call that
    // follows. Without it, the tint would reach piece B through the material both renderers hold.
    ra->SetSharedMaterial(normal);
    ra->material()->SetColor("_Color", Color(0.1f, 0.8f, 0.2f));
    EXPECT_NE(ra->sharedMaterial(), normal);
    EXPECT_EQ(ra->sharedMaterial()->color(), Color(0.1f, 0.8f, 0.2f));
    EXPECT_EQ(normal->color(), Color::white());
    EXPECT_EQ(rb->sharedMaterial(), normal);
    // Asking again gives the same copy, not another one.
    EXPECT_EQ(ra->material(), ra->material());
    // Putting a shared material back and tinting again makes a fresh copy of that material.
    auto first = ra->material();
    // Assigning the shared material drops the tinted copy, so the next material() starts again
    // from white, not from the earlier green.
    ra->SetSharedMaterial(normal);
    EXPECT_NE(ra->material(), first);
    EXPECT_EQ(ra->material()->color(), Color::white());
}

// Instantiate gives the clone the same material object, even though the source made it as its own
// copy. Ownership does not travel with it: the clone's first material() call must copy again, or
// turning the clone blue would also turn the source blue.
TEST_F(MaterialTest, CopiedObjectsShareMaterialsUntilTheyTintTheirOwn) {
    GameObject* piece = GameObject::Create("Piece");
    auto* r = piece->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Load("DefaultMat/DefaultMat"));
    auto own = r->material();
    own->SetColor(Color(1, 0, 0));
    GameObject* copy = Object::Instantiate(piece);
    auto* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), own);
    rc->material()->SetColor(Color(0, 0, 1));
    EXPECT_EQ(own->color(), Color(1, 0, 0));
    EXPECT_EQ(rc->sharedMaterial()->color(), Color(0, 0, 1));
}

TEST_F(MaterialTest, SceneNamingAMissingMaterialFailsWithThePlace) {
    // The error is caught by hand because its text matters. The first material in the list is
    // good, so the message has to name the second, along with the object's path and the field.
    try {
        LoadScene(R"({"objects": [{"name": "Track", "children": [{"name": "Piece", "components": [
            {"type": "MeshRenderer", "sharedMaterials": ["DefaultMat/DefaultMat", "Nope/Missing"]}]}]}]})");
        FAIL() << "no error";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Track/Piece"));
        EXPECT_THAT(e.what(), HasSubstr("sharedMaterials"));
        EXPECT_THAT(e.what(), HasSubstr("Nope/Missing"));
    }
}
}  // namespace
