// Layout rectangles: anchors, pivots and sizes against the window, canvas
// scaling, and the Transforms the layout drives.
#include <functional>
#include <vector>

#include "FixedMeasure.h"
#include "UiTest.h"
#include "platform/ui/Text.h"

namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.width, want.width, kTolerance) << what;
    EXPECT_NEAR(got.height, want.height, kTolerance) << what;
}

struct WindowCase {
    Vector2 screen;
    float match;
    Rect topRight, bottomCentre, frame;
};

}  // namespace

class Layout : public UiTest {};

TEST_F(Layout, AnchoredElementsFollowTheWindowAsItChanges) {
    Load("Anchors");
    auto* canvas = Get<Canvas>("Canvas");
    // The reference is 1280x720; the last case matches half width, half height
    // (scale sqrt 2 on a window twice as wide).
    const float s = std::sqrt(2.f);
    const WindowCase cases[] = {
        {{1280, 720}, 0, {1170, 660, 100, 50}, {540, 20, 200, 40}, {20, 20, 1240, 680}},
        {{1920, 1080}, 0, {1755, 990, 150, 75}, {810, 30, 300, 60}, {30, 30, 1860, 1020}},
        {{1280, 1024}, 0, {1170, 964, 100, 50}, {540, 20, 200, 40}, {20, 20, 1240, 984}},
        {{1600, 720}, 1, {1490, 660, 100, 50}, {700, 20, 200, 40}, {20, 20, 1560, 680}},
        {{2560, 720}, 0.5f, {2560 - 110 * s, 720 - 60 * s, 100 * s, 50 * s}, {1280 - 100 * s, 20 * s, 200 * s, 40 * s},
         {20 * s, 20 * s, 2560 - 40 * s, 720 - 40 * s}},
    };
    for (const WindowCase& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        canvas->matchWidthOrHeight = c.match;
        Frames(1);
        const std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        ExpectRect(ScreenRect("Canvas/TopRight"), c.topRight, what + " top right");
        ExpectRect(ScreenRect("Canvas/BottomCentre"), c.bottomCentre, what + " bottom centre");
        ExpectRect(ScreenRect("Canvas/Frame"), c.frame, what + " stretched frame");
        // Game code reading transforms sees the same layout: the pivot's screen point.
        const Vector3 pivot = At("Canvas/TopRight")->transform()->position();
        EXPECT_NEAR(pivot.x, c.topRight.xMax(), 0.01f) << what;
        EXPECT_NEAR(pivot.y, c.topRight.yMax(), 0.01f) << what;
    }
}

TEST_F(Layout, AnExpandedCanvasKeepsTheWholeReferenceOnEveryWindow) {
    Load("Anchors");
    auto* canvas = Get<Canvas>("Canvas");
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    canvas->matchWidthOrHeight = 0.5f;  // not read when expanding
    // The scale is the smaller of the two ratios: a wide window matches height and
    // adds width, a narrow one matches width and adds height.
    const struct {
        Vector2 screen;
        float scale;
        Vector2 canvas;
    } cases[] = {
        {{1280, 720}, 1, {1280, 720}},
        {{2340, 1080}, 1.5f, {1560, 720}},
        {{1024, 768}, 0.8f, {1280, 960}},
        {{800, 600}, 0.625f, {1280, 960}},
    };
    for (const auto& c : cases) {
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Frames(1);
        const std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << what;
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.01f) << what;
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.01f) << what;
        const float s = c.scale;
        const float w = c.screen.x, h = c.screen.y;
        ExpectRect(ScreenRect("Canvas/TopRight"), {w - 110 * s, h - 60 * s, 100 * s, 50 * s}, what + " top right");
        ExpectRect(ScreenRect("Canvas/BottomCentre"), {w / 2 - 100 * s, 20 * s, 200 * s, 40 * s},
                   what + " bottom centre");
        ExpectRect(ScreenRect("Canvas/Frame"), {20 * s, 20 * s, w - 40 * s, h - 40 * s}, what + " stretched frame");
    }
}

TEST_F(Layout, ScaleAndRotationTurnAnElementAboutItsPivot) {
    Load("Anchors");
    // LeftBar is scaled 2x about its pivot, the middle of the frame's left edge (20, 360).
    ExpectRect(ScreenRect("Canvas/Frame/LeftBar"), {20, 360 - 660, 60, 1320}, "scaled");
    At("Canvas/TopRight")->transform()->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn anticlockwise about its top-right corner (1270, 710): it now
    // hangs below that corner, to its right.
    ExpectRect(ScreenRect("Canvas/TopRight"), {1270, 710 - 100, 50, 100}, "rotated");
}

TEST_F(Layout, SizeDeltaAndAnchoredPositionWrittenByCodeTakeEffect) {
    Load("Anchors");
    auto* frame = Get<RectTransform>("Canvas/Frame");
    frame->sizeDelta = {-200, -100};
    frame->anchoredPosition = {30, 0};
    ExpectRect(ScreenRect("Canvas/Frame"), {130, 50, 1080, 620}, "frame");
    // Children hang from the new rectangle at once, before any frame.
    ExpectRect(ScreenRect("Canvas/Frame/LeftBar"), {130, 360 - 600, 60, 1200}, "child");
}

TEST_F(Layout, WorldSpaceCanvasKeepsItsPlaceInTheWorld) {
    Load("Anchors");
    Frames(2);
    GameObject* board = At("Board");
    EXPECT_EQ(board->transform()->position(), (Vector3{5, 2, 0})) << "the layout must not move a world canvas";
    ExpectRect(ScreenRect("Board"), {3, 1, 4, 2}, "board in world units");
    ExpectRect(ScreenRect("Board/Corner"), {3, 1, 0.5f, 0.5f}, "corner");
    const Vector3 corner = At("Board/Corner")->transform()->position();
    EXPECT_NEAR(corner.x, 3, 1e-4f);
    EXPECT_NEAR(corner.y, 1, 1e-4f);
}

TEST_F(Layout, APointMapsIntoAnElementsOwnSpace) {
    Load("Anchors");
    auto* topRight = Get<RectTransform>("Canvas/TopRight");
    Vector2 local;
    ASSERT_TRUE(topRight->WorldToLocal({1220, 685, 0}, local));
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, -25, 1e-3f);
    EXPECT_TRUE(topRight->ContainsWorldPoint({1170, 660, 0})) << "edges count";
    EXPECT_FALSE(topRight->ContainsWorldPoint({1169, 660, 0}));
    // As small as a world-space HUD half a unit before the camera: still a plane that maps points.
    At("Canvas/TopRight")->transform()->SetLocalScale({0.0005f, 0.0005f, 1});
    EXPECT_TRUE(topRight->WorldToLocal({1220, 685, 0}, local)) << "a tiny rectangle is no degenerate one";
    At("Canvas/TopRight")->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(topRight->WorldToLocal({1220, 685, 0}, local)) << "a rectangle scaled to nothing maps no point";
}

// The layout places a rectangle again only when something it reads changed: each
// of those things, changed by game code, must show in the Transforms in the same frame.
TEST_F(Layout, EveryInputOfTheLayoutShowsInTheSameFrame) {
    FixedMeasure measure;
    Label::SetTextMeasure(&measure);
    struct Scene {
        Canvas* canvas;
        RectTransform *topRight, *bottomCentre, *frame, *leftBar, *tag, *tail;
        Text* text;
    };
    struct Case {
        const char* input;
        std::function<void(Scene&)> change;
        RectTransform* Scene::*moves;  // the element the change must move
    };
    const Case cases[] = {
        {"anchorMin", [](Scene& s) { s.bottomCentre->anchorMin = {0, 0}; }, &Scene::bottomCentre},
        {"anchorMax", [](Scene& s) { s.frame->anchorMax = {0.5f, 1}; }, &Scene::frame},
        {"anchoredPosition", [](Scene& s) { s.topRight->anchoredPosition = {-50, -30}; }, &Scene::topRight},
        {"the parent's sizeDelta", [](Scene& s) { s.frame->sizeDelta = {-200, -40}; }, &Scene::leftBar},
        {"pivot", [](Scene& s) { s.frame->pivot = {0, 0}; }, &Scene::frame},
        {"a new parent",
         [](Scene& s) { s.bottomCentre->transform()->SetParent(s.frame->transform(), false); },
         &Scene::bottomCentre},
        {"the window", [](Scene&) { Screen::SetSize(1920, 1080); }, &Scene::topRight},
        {"the canvas scale", [](Scene& s) { s.canvas->referenceResolution = {640, 360}; }, &Scene::topRight},
        {"the text of a label fitted to it", [](Scene& s) { s.text->text = "a much longer text"; },
         &Scene::tail},
        {"set while inactive, then shown",
         [this](Scene& s) {
             s.topRight->gameObject()->SetActive(false);
             s.topRight->anchoredPosition = {-300, -200};
             Frames(1);
             s.topRight->gameObject()->SetActive(true);
         },
         &Scene::topRight},
    };
    for (const Case& c : cases) {
        Screen::SetSize(1280, 720);
        Load("Anchors");
        Scene s{Get<Canvas>("Canvas"),
                Get<RectTransform>("Canvas/TopRight"),
                Get<RectTransform>("Canvas/BottomCentre"),
                Get<RectTransform>("Canvas/Frame"),
                Get<RectTransform>("Canvas/Frame/LeftBar"),
                nullptr,
                nullptr,
                nullptr};
        GameObject* tag = GameObject::Create("Tag");
        tag->transform()->SetParent(s.canvas->transform(), false);
        s.tag = tag->AddComponent<RectTransform>();
        s.tag->anchorMin = s.tag->anchorMax = s.tag->pivot = {0, 0.5f};
        s.text = tag->AddComponent<Text>();
        s.text->fontSize = 20;
        s.text->fitWidthToText = true;
        s.text->text = "ab";
        GameObject* tail = GameObject::Create("Tail");
        tail->transform()->SetParent(tag->transform(), false);
        s.tail = tail->AddComponent<RectTransform>();
        s.tail->anchorMin = s.tail->anchorMax = s.tail->pivot = {1, 0.5f};
        s.tail->sizeDelta = {10, 10};
        Frames(2);
        const Vector3 before = (s.*c.moves)->transform()->position();
        c.change(s);
        Frames(1);
        EXPECT_GT(((s.*c.moves)->transform()->position() - before).magnitude(), 1.f) << c.input << " moved nothing";
        for (RectTransform* r : {s.topRight, s.bottomCentre, s.frame, s.leftBar, s.tag, s.tail}) {
            // The Transform sits where the layout, computed afresh, puts the pivot.
            const Vector3 laid = r->layoutToWorld().MultiplyPoint3x4({0, 0, 0});
            const Vector3 now = r->transform()->position();
            EXPECT_NEAR(now.x, laid.x, 0.01f) << c.input << ": " << r->gameObject()->name;
            EXPECT_NEAR(now.y, laid.y, 0.01f) << c.input << ": " << r->gameObject()->name;
        }
    }
    // Moved by code, an element placed by the layout is put back at once.
    Screen::SetSize(1280, 720);
    Load("Anchors");
    Frames(1);
    Transform* topRight = At("Canvas/TopRight")->transform();
    const Vector3 placed = topRight->position();
    topRight->SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(topRight->position(), placed);
    Label::SetTextMeasure(nullptr);
}
