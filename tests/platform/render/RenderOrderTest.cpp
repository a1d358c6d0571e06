/*
 * Checks which draw calls a frame makes and in what order, by running frames on the null renderer
 * and reading back the calls it recorded. One small scene with opaque cubes, blended quads and a
 * sprite at different depths serves all tests. Each test changes the scene or queues overlay
 * draws, runs a frame, and compares the calls with the expected list. The calls are those of the
 * latest frame, so they must be read before the next one runs.
 */
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Kind = NullRenderer::Kind;

// Camera at z = -10 looking along +z: larger z is farther.
const char* kYard = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Glass Near", "position": [0, 0, -2], "components": [
     {"type": "MeshFilter", "sharedMesh": "builtin:quad"}, {"type": "MeshRenderer", "sharedMaterials": ["Mats/Glass"]}]},
  {"name": "Barn", "position": [0, 0, 8], "components": [
     {"type": "MeshFilter", "sharedMesh": "builtin:cube"}, {"type": "MeshRenderer", "sharedMaterials": ["Mats/Red"]}]},
  {"name": "Sun", "position": [0, 0, 1], "components": [{"type": "SpriteRenderer", "sprite": "Pictures/Sun"}]},
  {"name": "Glass Far", "position": [0, 0, 5], "components": [
     {"type": "MeshFilter", "sharedMesh": "builtin:quad"}, {"type": "MeshRenderer", "sharedMaterials": ["Mats/Smoke"]}]},
  {"name": "Crate", "position": [0, 0, -5], "components": [
     {"type": "MeshFilter", "sharedMesh": "builtin:cube"}, {"type": "MeshRenderer", "sharedMaterials": ["Mats/Red"]}]}
]})";

// Gives each test the yard scene with mesh merging off, so one visible mesh part means one call.
class RenderOrderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The scene refers to these materials and the sprite by name, so the files are written
        // before LoadScene. Glass and Smoke are marked transparent, which puts them in the blended
        // part of the frame; Red is not.
        WriteResource("Mats/Red.mat", R"({"_Color": "#ff0000"})");
        WriteResource("Mats/Glass.mat", R"({"_Color": "#0000ff80", "transparent": true})");
        WriteResource("Mats/Smoke.mat", R"({"_Color": "#80808080", "transparent": true})");
        WriteResource("Pictures/Sun.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ff0"/></svg>)");
        LoadScene(kYard);
        // The order of single draws: merged scenery keeps it too, and has tests of its own.
        RenderSystem::Get()->SetMergesMeshes(false);
    }
    // A mesh call carries its material's name, so two objects with the same material look alike in
    // this list. Barn and Crate both show as "Mats/Red".
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : null->calls()) out.push_back(c.name);
        return out;
    }
};

TEST_F(RenderOrderTest, OpaqueFirstThenBlendedFarToNear) {
    Frames(1);
    // From the camera at z -10, Smoke at 5 is 15 away, the Sun at 1 is 11 and Glass at -2 is 8,
    // hence this order. The scene file lists Glass first, so file order would give another result.
    // Which of the two reds comes first is not checked.
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Red", "Mats/Red", "Mats/Smoke", "Sun", "Mats/Glass"));
    const auto& calls = null->calls();
    EXPECT_FALSE(calls[0].transparent);
    EXPECT_TRUE(calls[2].transparent);
    EXPECT_EQ(calls[3].kind, Kind::Quads);
    EXPECT_EQ(null->frame().clearColor, GameObject::Find("Camera")->GetComponent<Camera>()->backgroundColor);

    // Moving things changes the order at once.
    GameObject::Find("Glass Near")->transform()->SetPosition({0, 0, 20});
    Frames(1);
    // At z 20 the near glass is 30 away, behind Smoke and Sun, so it now leads the blended calls.
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Red", "Mats/Red", "Mats/Glass", "Mats/Smoke", "Sun"));
}

TEST_F(RenderOrderTest, HiddenThingsAreNotDrawn) {
    GameObject::Find("Barn")->SetActive(false);
    GameObject::Find("Sun")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    GameObject::Find("Glass Far")->GetComponent<MeshRenderer>()->sharedMaterials.clear();  // still drawn, plain
    Frames(1);
    // The one red left is the Crate. Glass Far without materials is recorded under an empty name
    // and comes among the opaque calls, no longer blended.
    EXPECT_THAT(Names(), ::testing::ElementsAre("", "Mats/Red", "Mats/Glass"));
}

TEST_F(RenderOrderTest, OverlayComesAfterTheWorldInCallOrderWhoeverCallsFirst) {
    Renderer& r = RenderSystem::Get()->renderer();
    Quad panel;
    panel.size = {100, 50};
    r.DrawQuad2D(panel);  // a UI system drawing before the world is drawn
    TextDraw label;
    label.text = "Урожай";
    r.DrawText2D(label);
    Frames(1);
    const auto& calls = null->calls();
    // Five calls for the yard and two for the overlay. The overlay was queued before the frame
    // ran, yet lands at indices 5 and 6, panel before label as called.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[5].kind, Kind::Quad2D);
    EXPECT_EQ(calls[6].kind, Kind::Text2D);
    EXPECT_EQ(calls[6].name, "Урожай");
    Frames(1);
    // Nothing was queued again, so only the five world calls remain.
    EXPECT_EQ(null->calls().size(), 5u) << "the overlay is drawn once";
}

TEST_F(RenderOrderTest, WithoutACameraOnlyTheOverlayIsDrawn) {
    GameObject::Find("Camera")->SetActive(false);
    Quad panel;
    RenderSystem::Get()->renderer().DrawQuad2D(panel);
    Frames(1);
    ASSERT_EQ(null->calls().size(), 1u);
    EXPECT_EQ(null->calls()[0].kind, Kind::Quad2D);
    // The background colour belongs to the camera, so without an active one the frame is cleared
    // to black.
    EXPECT_EQ(null->frame().clearColor, Color::black());
}

TEST_F(RenderOrderTest, SubMeshesDrawWithTheirOwnMaterials) {
    auto* r = GameObject::Find("Barn")->GetComponent<MeshRenderer>();
    auto* f = GameObject::Find("Barn")->GetComponent<MeshFilter>();
    // The Crate uses the same builtin cube. Working on a copy keeps the added sub-meshes out of
    // it.
    auto twoPart = std::make_shared<Mesh>(*f->sharedMesh);
    twoPart->SetSubMeshCount(3);
    const auto tris = twoPart->GetTriangles(0);
    // Sub-meshes 1 and 2 each get the first six indices, which is two triangles. Sub-mesh 0 keeps
    // the whole cube.
    twoPart->SetTriangles(std::vector<int>(tris.begin(), tris.begin() + 6), 1);
    twoPart->SetTriangles(std::vector<int>(tris.begin(), tris.begin() + 6), 2);
    f->sharedMesh = twoPart;
    r->sharedMaterials = {Material::Load("Mats/Red"), Material::Load("Mats/Glass")};
    Frames(1);
    // Two material slots: the third sub-mesh has none and is not drawn. The
    // barn's glass part is the farthest blended thing.
    EXPECT_THAT(Names(), ::testing::ElementsAre("Mats/Red", "Mats/Red", "Mats/Glass", "Mats/Smoke", "Sun", "Mats/Glass"));
}
}  // namespace
