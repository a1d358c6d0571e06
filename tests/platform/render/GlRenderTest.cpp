/*
 * Draws small scenes in the off-screen window and checks averaged blocks of pixels, or the
 * renderer's counts of uploads and draw calls. Scene joins the camera with the objects BoxObject
 * writes as JSON, and those name materials that the fixture's SetUp has put into the scratch
 * assets. Overlay quads and text skip the scene: they are queued on the renderer first, and the
 * following Draw or Frames call shows them. The counts are read after the frame they describe.
 */
#include <gmock/gmock.h>

#include "GlFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

namespace {
// Unlit materials give exact colours; the camera sees 320 x 240 pixels
// looking along +z from z = -10, over a black background.
const char* kCamera =
    R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "backgroundColor": "#000000"}]})";

// The comma is added when there are objects to follow it, since JSON allows none after the last
// element. An empty string gives a scene with just the camera.
std::string Scene(const std::string& objects) {
    return std::string(R"({"objects": [)") + kCamera + (objects.empty() ? "" : ",") + objects + "]}";
}

// One size serves all three axes. The built-in cube is one unit wide, so size 2 at z = -2 puts the
// front face at z = -3.
std::string BoxObject(const char* name, Vector3 at, float size, const char* material, const char* mesh = "builtin:cube") {
    char buf[512];
    // snprintf cuts whatever exceeds the 512 bytes, which would leave the JSON unclosed, so names
    // and paths passed in have to stay short.
    std::snprintf(buf, sizeof buf,
                  R"({"name": "%s", "position": [%g, %g, %g], "scale": [%g, %g, %g], "components": [
                      {"type": "MeshFilter", "sharedMesh": "%s"}, {"type": "MeshRenderer", "sharedMaterials": ["%s"]}]})",
                  name, at.x, at.y, at.z, size, size, size, mesh, material);
    return buf;
}

class GlDrawTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        // GTEST_SKIP in the base returns from the base's SetUp alone, so this one has to stop by
        // itself on a machine without a window.
        if (IsSkipped()) return;
        WriteResource("M/Red.mat", R"({"_Color": "#ff0000", "lit": false})");
        WriteResource("M/Blue.mat", R"({"_Color": "#0000ff", "lit": false})");
        // The one material here without "lit": false, for the shading test.
        WriteResource("M/White.mat", R"({"_Color": "#ffffff"})");
        WriteResource("M/HalfRed.mat", R"({"_Color": "#ff000080", "transparent": true, "lit": false})");
    }
};

TEST_F(GlDrawTest, NearerBoxHidesTheFartherOneWhicheverIsListedFirst) {
    const std::string nearRed = BoxObject("Near", {0, 0, -2}, 2, "M/Red");
    const std::string farBlue = BoxObject("Far", {0, 0, 3}, 5, "M/Blue");
    // Both list orders must give the same picture, so depth has to decide and not the order of
    // drawing.
    for (const std::string& objects : {nearRed + "," + farBlue, farBlue + "," + nearRed}) {
        LoadScene(Scene(objects));
        const PixelBuffer image = Draw();
        ExpectColor(Around(image, {0, 0, -3}), {1, 0, 0}, 0.02f, "the near box in front");
        // The far box's front face lies at z = 3 - 2.5 = 0.5. From the camera this point is 2 /
        // 10.5 = 0.19 off the axis per unit of depth, while the near box's front face ends at 1 /
        // 7 = 0.14, so the near box does not cover it.
        ExpectColor(Around(image, {2, 2, 0.5f}), {0, 0, 1}, 0.02f, "the far box around it");
        ExpectColor(image.Average(0, 0, 6, 6), {0, 0, 0}, 0.02f, "background in the corner");
    }
}

TEST_F(GlDrawTest, LitFacesAreShadedByTheLight) {
    LoadScene(Scene(BoxObject("Crate", {0, 0, 0}, 3, "M/White")));
    const PixelBuffer image = Draw();
    const Color front = Around(image, {0, 0, -1.5f});
    EXPECT_GT(front.r, 0.75f);
    // Unlit white would come out as 1 and fail here. Equal red and blue below show that shading
    // leaves the white untinted.
    EXPECT_LT(front.r, 0.98f);
    EXPECT_NEAR(front.r, front.b, 0.01f);
}

TEST_F(GlDrawTest, TransparentMaterialBlendsOverWhatIsBehindIt) {
    // Listed first and nearer, the glass must still be drawn after the opaque wall.
    LoadScene(Scene(BoxObject("Glass", {0, 0, -3}, 2, "M/HalfRed", "builtin:quad") + "," + BoxObject("Wall", {0, 0, 2}, 6, "M/Blue")));
    const PixelBuffer image = Draw();
    // Alpha 80 in hex is 128 / 255 = 0.502, which leaves 0.498 of the blue, both within the
    // tolerance.
    ExpectColor(Around(image, {0, 0, -3}), {0.5f, 0, 0.5f}, 0.03f, "half red over blue");
    ExpectColor(Around(image, {2.2f, 2.2f, 0}), {0, 0, 1}, 0.02f, "wall alone");
}

TEST_F(GlDrawTest, SpriteBlendsByItsAlpha) {
    // The half opacity is in the picture itself and the scene gives the sprite no colour, so the
    // blend must come from the texture's alpha.
    WriteResource("P/Half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
        <rect width="200" height="200" fill="#ff0000" fill-opacity="0.5"/></svg>)");
    LoadScene(Scene(BoxObject("Wall", {0, 0, 5}, 6, "M/Blue") +
                    R"(, {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "P/Half"}]})"));
    const PixelBuffer image = Draw();
    ExpectColor(Around(image, {0, 0, 0}), {0.5f, 0, 0.5f}, 0.03f, "half red sprite over blue");
    // 200 pixels at 100 per unit: 2 units wide, centred.
    ExpectColor(Around(image, {1.3f, 0, 0}), {0, 0, 1}, 0.02f, "beside the sprite");
}

TEST_F(GlDrawTest, OverlayDrawsOverTheWorldCutToItsClip) {
    LoadScene(Scene(BoxObject("Wall", {0, 0, 2}, 10, "M/Blue")));
    Renderer& r = RenderSystem::Get()->renderer();
    Quad panel;
    panel.min = {20, 20};
    panel.size = {100, 60};
    panel.color = Color(0, 1, 0);
    r.DrawQuad2D(panel);
    // The green panel, at x 20..120, lies wholly outside this clip and must still appear: a clip
    // affects the quads queued after it, not those before.
    r.SetClipRect2D(ClipRect{200, 0, 50, 240});
    Quad cut = panel;
    cut.min = {150, 150};
    cut.color = Color(1, 1, 0, 0.5f);
    r.DrawQuad2D(cut);  // 150..250 wide, only 200..250 shows
    r.SetClipRect2D(std::nullopt);
    const PixelBuffer image = Draw();
    ExpectColor(image.Average(30, 30, 80, 40), {0, 1, 0}, 0.02f, "the panel");
    // Half of yellow (1, 1, 0) plus half of blue (0, 0, 1) is an even grey.
    ExpectColor(image.Average(205, 160, 40, 40), {0.5f, 0.5f, 0.5f}, 0.03f, "half yellow over blue inside the clip");
    ExpectColor(image.Average(155, 160, 40, 40), {0, 0, 1}, 0.02f, "cut away");
}

TEST_F(GlDrawTest, RotatedOverlayQuadTurnsAboutItsPivot) {
    LoadScene(Scene(""));
    Quad bar;
    bar.min = {110, 110};
    bar.size = {100, 20};
    bar.rotation = 90;
    RenderSystem::Get()->renderer().DrawQuad2D(bar);
    // Upright, the bar covers x 150..170 and y 70..170. The first block stays inside that, and the
    // second lies where the unturned bar would have been.
    const PixelBuffer image = Draw();
    // Turned a quarter about its centre (160, 120): now 20 wide and 100 tall.
    ExpectColor(image.Average(155, 80, 10, 80), {1, 1, 1}, 0.02f, "upright bar");
    ExpectColor(image.Average(115, 115, 20, 10), {0, 0, 0}, 0.02f, "where its ends were");
}

TEST_F(GlDrawTest, TextShowsItsGlyphs) {
    LoadScene(Scene(""));
    TextDraw line;
    line.text = "ЖЖЖ";
    line.size = 48;
    line.origin = {40, 200};
    RenderSystem::Get()->renderer().DrawText2D(line);
    const PixelBuffer image = Draw();
    const float width = FontLibrary::Get().Width(line);
    const float height = FontLibrary::Get().LineHeight("", 48);
    // The origin's y = 200 is the top of the line and y runs upward, so the measured box starts at
    // 200 - height.
    const Color inked = image.Average(40, static_cast<int>(200 - height), static_cast<int>(width), static_cast<int>(height));
    EXPECT_GT(inked.r, 0.15f) << "white letters cover part of their box";
    EXPECT_LT(inked.r, 0.8f) << "but not all of it";
    ExpectColor(image.Average(static_cast<int>(40 + width + 10), 150, 40, 40), {0, 0, 0}, 0.01f, "nothing after the text");
}

TEST_F(GlDrawTest, ChangedMeshIsUploadedAgain) {
    LoadScene(Scene(BoxObject("Piece", {-3, 0, 0}, 1, "M/Red")));
    PixelBuffer image = Draw();
    ExpectColor(Around(image, {-3, 0, 0}), {1, 0, 0}, 0.02f, "before");
    // A second frame with nothing changed, so that the upload of the first is not counted.
    Frames(1);
    EXPECT_EQ(gl->stats().uploads, 0) << "an unchanged mesh is not sent again";
    // The piece's own mesh is moved three units right, as an extrusion would rebuild it.
    auto mesh = GameObject::Find("Piece")->GetComponent<MeshFilter>()->mesh();
    std::vector<Vector3> moved = mesh->vertices();
    // The object stays at x = -3 with scale 1, so adding 6 to each vertex puts the box at x = 3,
    // where the last check looks.
    for (Vector3& v : moved) v.x += 6;
    // The loop changed a copy; the mesh itself changes here, and the next frame has to notice it.
    mesh->SetVertices(moved);
    image = Draw();
    EXPECT_GE(gl->stats().uploads, 1);
    ExpectColor(Around(image, {-3, 0, 0}), {0, 0, 0}, 0.02f, "old place");
    ExpectColor(Around(image, {3, 0, 0}), {1, 0, 0}, 0.02f, "new place");
}

TEST_F(GlDrawTest, PlainQuadsAndTextBatchIntoOneDraw) {
    LoadScene(Scene(""));
    Renderer& r = RenderSystem::Get()->renderer();
    for (int i = 0; i < 60; ++i) {
        Quad q;
        q.min = {static_cast<float>(i * 5), 10};
        q.size = {4, 4};
        r.DrawQuad2D(q);
        // Thirty labels are mixed in among the sixty quads, so a new draw at each change between
        // the two kinds would give far more than one call. They can share one because plain quads
        // sample the glyph page as well.
        if (i % 2 == 0) {
            TextDraw label;
            label.text = "Урожай " + std::to_string(i);
            label.origin = {static_cast<float>(i * 5), 100};
            r.DrawText2D(label);
        }
    }
    Draw();
    EXPECT_EQ(gl->stats().drawCalls, 1);
}

// A new picture wholly hidden by an opaque cover is sent one frame late. In the hidden cases the
// uploads are 0 and then 1, even though the cover is drawn again in the second frame; in the
// others they are 1 and then 0. To count as hiding, the cover must be plain, unclipped, of alpha 1
// and reach every screen edge.
TEST_F(GlDrawTest, PictureUnderAFullScreenOpaqueCoverIsUploadedAFrameLater) {
    struct Case {
        const char* what;
        float alpha;
        Vector2 min, size;
        bool clipped, textured;
        bool hidden;
    };
    const float w = kWidth, h = kHeight;
    const Case cases[] = {
        {"an opaque plain cover of the whole screen", 1, {0, 0}, {w, h}, false, false, true},
        {"a cover reaching past the screen", 1, {-5, -5}, {w + 10, h + 10}, false, false, true},
        {"a cover nearly opaque", 0.99f, {0, 0}, {w, h}, false, false, false},
        {"a cover one pixel short", 1, {0, 0}, {w - 1, h}, false, false, false},
        {"a cover under a clip", 1, {0, 0}, {w, h}, true, false, false},
        {"a textured cover", 1, {0, 0}, {w, h}, false, true, false},
    };
    LoadScene(Scene(""));
    Renderer& r = RenderSystem::Get()->renderer();
    const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::vector<uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto coverPicture = std::make_shared<Texture>("cover", 2, 2, blue);
    // The glyph page (what plain quads sample) and the cover's picture are on the GPU before the cases.
    Quad warm;
    warm.size = {10, 10};
    r.DrawQuad2D(warm);
    warm.texture = coverPicture;
    r.DrawQuad2D(warm);
    Frames(1);
    for (const Case& c : cases) {
        // A new texture for each case, because one already uploaded would add nothing to the
        // counts.
        auto picture = std::make_shared<Texture>("under", 2, 2, red);
        const auto drawBoth = [&] {
            Quad under;
            under.min = {40, 40};
            under.size = {100, 100};
            under.texture = picture;
            r.DrawQuad2D(under);
            // Set after the picture is queued, so it applies to the cover alone. It spans the
            // whole screen and cuts nothing away, which shows that the mere presence of a clip
            // rules the cover out.
            if (c.clipped) r.SetClipRect2D(ClipRect{0, 0, w, h});
            Quad cover;
            cover.min = c.min;
            cover.size = c.size;
            cover.color = Color(0, 1, 0, c.alpha);
            if (c.textured) cover.texture = coverPicture;
            r.DrawQuad2D(cover);
            if (c.clipped) r.SetClipRect2D(std::nullopt);
        };
        drawBoth();
        const PixelBuffer image = Draw();
        // Kept now, because the next frame replaces the stats.
        const int firstUploads = gl->stats().uploads;
        drawBoth();
        Frames(1);
        EXPECT_EQ(gl->stats().uploads, c.hidden ? 1 : 0) << c.what << ": uploads of the frame after";
        EXPECT_EQ(firstUploads, c.hidden ? 0 : 1) << c.what << ": uploads of the first frame";
        if (!c.textured) {
            // At alpha 0.99 the cover lets 0.01 of the red picture through.
            const Color expected = c.alpha < 1 ? Color(0.01f, 0.99f, 0) : Color(0, 1, 0);
            ExpectColor(image.Average(60, 60, 60, 60), expected, 0.01f, c.what);
        }
    }
}

TEST_F(GlDrawTest, ScreenshotFileHasTheTopRowFirst) {
    LoadScene(Scene(""));
    Quad top;
    top.min = {0, 200};
    top.size = {320, 40};
    top.color = Color(1, 0, 0);
    RenderSystem::Get()->renderer().DrawQuad2D(top);
    Frames(1);
    const std::string file = (scratch / "shot.png").string();
    std::string error;
    ASSERT_TRUE(RenderSystem::Get()->SaveScreenshot(file, error)) << error;
    // LoadPng has to return the rows bottom first, as Capture does: the band drawn at y 200..240
    // is looked for at 210..230.
    const PixelBuffer back = Screenshot::LoadPng(file, error);
    ASSERT_EQ(back.width, kWidth) << error;
    ASSERT_EQ(back.height, kHeight);
    ExpectColor(back.Average(0, 210, 320, 20), {1, 0, 0}, 0.01f, "top band");
    ExpectColor(back.Average(0, 0, 320, 100), {0, 0, 0}, 0.01f, "the rest");
    EXPECT_TRUE(back.rgba == gl->Capture()->rgba) << "the file holds the frame exactly";
    // A missing directory must give false and an error naming the file.
    EXPECT_FALSE(RenderSystem::Get()->SaveScreenshot((scratch / "no/such/dir/x.png").string(), error));
    EXPECT_THAT(error, ::testing::HasSubstr("x.png"));
}
}  // namespace
