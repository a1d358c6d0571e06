// Drawing through the renderer's overlay: canvas and element order, the
// rectangles handed over, radial fills as strips, and text at screen size.
#include "UiTest.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Quad.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RendererPainter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

class Drawing : public UiTest {
protected:
    // Every overlay call of one frame of canvases.
    std::vector<NullRenderer::Call> Draw() {
        // The calls have to lie between BeginFrame and EndFrame. The list is returned by value, so
        // an earlier result stays as it was when a test draws again.
        renderer.BeginFrame({1280, 720, Color::black()});
        RendererPainter painter(renderer);
        UiSystem::DrawCanvases(painter);
        renderer.EndFrame();
        return renderer.calls();
    }
    static Vector2 Centre(const NullRenderer::Call& c) { return c.centre.xy(); }

    NullRenderer renderer;
};

TEST_F(Drawing, CanvasesDrawByTheirOrderAndElementsParentFirst) {
    Load("Pointer");
    Frames(1);
    const auto calls = Draw();
    // Four calls up to the first button, its two glyphs, the second button and the last canvas
    // make eight.
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(Centre(calls[0]), (Vector2{50, 670})) << "the canvas sorted lowest comes first";
    EXPECT_EQ(Centre(calls[1]), (Vector2{640, 360})) << "then the default canvas: its background";
    EXPECT_EQ(Centre(calls[2]), (Vector2{640, 360})) << "the panel";
    EXPECT_EQ(Centre(calls[3]), (Vector2{490, 360})) << "the first button";
    // Counts the calls after the first button that lie left of x 590, which is 100 past that
    // button's centre and well short of the second one at 790.
    size_t glyphs = 0;
    while (4 + glyphs < calls.size() && Centre(calls[4 + glyphs]).x < 590) ++glyphs;
    EXPECT_EQ(glyphs, 2u) << "the caption's two glyphs draw over their button";
    EXPECT_EQ(Centre(calls[4 + glyphs]), (Vector2{790, 360})) << "the second button";
    EXPECT_EQ(Centre(calls.back()), (Vector2{50, 670})) << "the canvas sorted highest comes last";

    At("Canvas/Panel")->SetActive(false);
    // What remains is the lowest canvas, the default canvas's background and the highest canvas.
    // The count also needs each frame's list to start empty.
    EXPECT_EQ(Draw().size(), 3u) << "a hidden panel takes its children with it";
}

TEST_F(Drawing, RectanglesKeepTheirElementsTurnScaleAndMirror) {
    Quad local;
    local.min = {0, 0};
    local.size = {40, 10};
    local.uvMin = {0, 0};
    local.uvMax = {1, 1};
    // Scale 2 makes the 40x10 rectangle 80x20. The turn stays a separate angle about the corner at
    // (100, 100), so the size is not swapped to 20x80.
    const Matrix4x4 turned = Matrix4x4::TRS({100, 100, 0}, Quaternion::Euler(0, 0, 90), {2, 2, 1});
    Quad q = RendererPainter::ToScreen(local, turned);
    EXPECT_EQ(q.min, (Vector2{100, 100}));
    EXPECT_NEAR(q.size.x, 80, 1e-4f);
    EXPECT_NEAR(q.size.y, 20, 1e-4f);
    EXPECT_NEAR(q.rotation, 90, 1e-4f);
    EXPECT_EQ(q.pivot, (Vector2{0, 0}));

    // Mirroring sends the 40 wide rectangle left from x 100 to 60. The quad is described from its
    // new lower corner with no turn, and swapping the u coordinates keeps the picture mirrored.
    const Matrix4x4 mirrored = Matrix4x4::TRS({100, 100, 0}, Quaternion::identity(), {-1, 1, 1});
    q = RendererPainter::ToScreen(local, mirrored);
    EXPECT_EQ(q.min, (Vector2{60, 100})) << "the same rectangle, from its other corner";
    EXPECT_NEAR(q.rotation, 0, 1e-4f);
    EXPECT_EQ(q.uvMin.x, 1) << "and the picture flipped";
    EXPECT_EQ(q.uvMax.x, 0);
}

TEST_F(Drawing, ARadialFillReachesTheScreenAsStripsCoveringItsShare) {
    // From the bottom, clockwise, half of it: the left half.
    engine->LoadSceneNow(WriteFile("Dial.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Dial", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "Image", "imageType": 1, "fillMethod": 2, "fillAmount": 0.5}]}]}]})"), "Dial", -1);
    Graphic* image = Get<Graphic>("Canvas/Dial");
    Frames(1);
    renderer.BeginFrame({1280, 720, Color::black()});
    RendererPainter painter(renderer);
    // Draws the image by itself and not through its canvas, so each recorded call belongs to the
    // fill.
    image->Draw(painter);
    renderer.EndFrame();
    const auto& calls = renderer.calls();
    // The dial is 100 units tall and the canvas is at scale 1, hence 100 pixel rows.
    ASSERT_GE(calls.size(), 100u) << "at least one strip per pixel row";
    // The dial is centred on x 640, so a strip of the left half cannot have its centre beyond
    // that; the extra 0.01 absorbs rounding.
    for (const auto& c : calls) EXPECT_LE(c.centre.x, 640.01f) << "every strip lies in the left half";
    EXPECT_EQ(renderer.stats().quads, static_cast<int>(calls.size()));
}

TEST_F(Drawing, TextIsSetAtItsSizeOnScreen) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* obj = GameObject::Create("Label");
    obj->transform()->SetParent(canvas->transform());
    obj->AddComponent<RectTransform>()->sizeDelta = {400, 100};
    auto* label = obj->AddComponent<Text>();
    label->text = "H";
    label->fontSize = 40;
    // Gives the height on screen of the single glyph's centre. The check for an empty list is
    // needed because EXPECT_EQ does not stop the test, and calls[0] would then read past the end.
    auto glyphHeight = [&] {
        const auto calls = Draw();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? 0.f : calls[0].centre.y;
    };
    Frames(1);
    const float atOne = glyphHeight();
    Screen::SetSize(2560, 1440);  // the canvas doubles its scale
    Frames(1);
    const float atTwo = glyphHeight();
    // The glyph sits below the top of its box by twice as much, in a box twice as far up.
    EXPECT_NEAR(atTwo - 720, 2 * (atOne - 360), 1.5f);
}
