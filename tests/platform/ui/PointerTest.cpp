// Pointer routing: the topmost raycast target takes a press, press handlers
// up the hierarchy, clicks, buttons and their looks.
#include <functional>
#include <vector>

#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
const Vector2 kOk{490, 360};
const Vector2 kLocked{790, 360};
const Vector2 kPanel{640, 250};
const Vector2 kBack{100, 100};
const Vector2 kGhostBand{640, 460};
const Vector2 kBadge{50, 670};

const char* kProbes[] = {"Canvas/Back", "Canvas/Panel", "Canvas/Panel/Ghosts/Ghost", "Overlay/Badge", "Under/Hidden"};
}  // namespace

class Pointer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load("Pointer");
        Frames(1);
    }
    int Bumps() { return Get<CallProbe>("Probe")->bumps; }
};

TEST_F(Pointer, TheTopmostElementUnderThePointerTakesThePress) {
    struct Case {
        Vector2 at;
        const char* taker;  // the probe that must get the press; null: a button took it
    };
    const Case cases[] = {
        {kPanel, "Canvas/Panel"},
        {kBack, "Canvas/Back"},
        {kGhostBand, "Canvas/Panel"},  // the group above lets the pointer through
        {kBadge, "Overlay/Badge"},     // a canvas sorted above wins; one below never shows through
        {kOk, nullptr},                // the caption is no raycast target: the button under it takes it
    };
    for (const Case& c : cases) {
        Load("Pointer");
        Frames(1);
        Click(c.at);
        for (const char* probe : kProbes) {
            const bool taker = c.taker && std::string(probe) == c.taker;
            auto* p = Get<PressProbe>(probe);
            EXPECT_EQ(p->downs, taker ? 1 : 0) << probe << " at " << c.at.x << "," << c.at.y;
            EXPECT_EQ(p->clicks, taker ? 1 : 0) << probe;
        }
        EXPECT_EQ(Bumps(), c.taker ? 0 : 1);
    }
}

TEST_F(Pointer, TheGameStillSeesThePressTheUiTook) {
    Press(kOk);
    EXPECT_TRUE(Get<CallProbe>("Probe")->sawPressThisFrame);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::RaycastAll(kOk).front()->gameObject(), At("Canvas/Panel/Ok"));
    Release(kOk);
    EXPECT_EQ(Bumps(), 1);
}

TEST_F(Pointer, AButtonThatIsNotInteractableSwallowsThePressAndDoesNothing) {
    Click(kLocked);
    EXPECT_EQ(Bumps(), 0);
    EXPECT_EQ(Get<PressProbe>("Canvas/Panel")->downs, 0) << "the press must not fall through to the panel";
    EXPECT_EQ(Get<PressProbe>("Canvas/Back")->downs, 0);

    Get<Button>("Canvas/Panel/Locked")->interactable = true;
    Click(kLocked);
    EXPECT_EQ(Bumps(), 1);

    // A canvas group above that is not interactable locks every control below it.
    At("Canvas/Panel")->AddComponent<CanvasGroup>()->interactable = false;
    Click(kOk);
    Click(kLocked);
    EXPECT_EQ(Bumps(), 1);
}

TEST_F(Pointer, AClickNeedsTheReleaseOverTheElementThatTookThePress) {
    auto* panel = Get<PressProbe>("Canvas/Panel");
    Press(kOk);
    Release(kPanel);
    EXPECT_EQ(Bumps(), 0);
    EXPECT_EQ(panel->ups, 0) << "the release goes to the button that took the press";

    Press(kPanel);
    Release(kBack);
    EXPECT_EQ(panel->downs, 1);
    EXPECT_EQ(panel->ups, 1) << "released elsewhere, the element that took the press still hears it";
    EXPECT_EQ(panel->clicks, 0);
    EXPECT_EQ(Get<PressProbe>("Canvas/Back")->downs, 0);

    // A press and a release between two frames still make a click.
    Input::MovePointer(kOk);
    Input::PressPointer();
    Input::ReleasePointer();
    Frames(2);
    EXPECT_EQ(Bumps(), 1);
}

// Something sliding in (a notification, a panel opening) moves away under a
// finger that stays put: the tap is still a click on what it pressed. A finger
// that slides off it is not.
TEST_F(Pointer, ATapOnAnElementThatMovesAwayUnderTheFingerIsAClick) {
    struct Case {
        Vector2 releaseAt;
        int bumps;
    };
    const Case cases[] = {{kOk, 1}, {{kOk.x + 8, kOk.y}, 1}, {{kOk.x, kOk.y + 60}, 0}};
    for (const Case& c : cases) {
        Load("Pointer");
        Frames(1);
        SCOPED_TRACE(testing::Message() << "released at " << c.releaseAt.x << "," << c.releaseAt.y);
        Press(kOk);
        At("Canvas/Panel/Ok")->GetComponent<RectTransform>()->anchoredPosition.y -= 150;  // slid down, out from under it
        Frames(1);
        Release(c.releaseAt);
        EXPECT_EQ(Bumps(), c.bumps);
        EXPECT_EQ(Get<PressProbe>("Canvas/Panel")->clicks, 0) << "what lies under the pointer now did not take the press";
    }
}

// A quick flick whose press, move and release are all fed before one frame: the
// press lands where the pointer went down, and the flick clicks nothing.
TEST_F(Pointer, AFlickFedBeforeOneFrameIsPressedWhereItWentDown) {
    auto* panel = Get<PressProbe>("Canvas/Panel");
    Input::MovePointer(kPanel);
    Input::PressPointer();
    Input::MovePointer(kOk);
    Input::ReleasePointer();
    Frames(2);
    EXPECT_EQ(panel->downs, 1);
    EXPECT_EQ(panel->lastPress.x, kPanel.x);
    EXPECT_EQ(panel->lastPress.y, kPanel.y);
    EXPECT_EQ(panel->clicks, 0) << "let go far from where it went down";
    EXPECT_EQ(Bumps(), 0) << "the button it ended over was never pressed";
}

TEST_F(Pointer, AnElementHiddenOrDestroyedWhilePressedGetsNoClick) {
    Press(kOk);
    At("Canvas/Panel/Ok")->SetActive(false);
    Release(kOk);
    EXPECT_EQ(Bumps(), 0);
    EXPECT_EQ(Get<PressProbe>("Canvas/Panel")->clicks, 0) << "what lies under the hidden button did not take the press";

    Press(kPanel);
    Object::Destroy(At("Canvas/Panel"));
    Release(kPanel);
    EXPECT_EQ(Get<PressProbe>("Canvas/Back")->clicks, 0);
}

TEST_F(Pointer, ButtonsShowHoverPressAndDimmedLooks) {
    auto* ok = Get<Button>("Canvas/Panel/Ok");
    Graphic* okImage = ok->targetGraphic.get();
    ASSERT_NE(okImage, nullptr) << "a button tints its own image unless told otherwise";
    EXPECT_EQ(Get<Graphic>("Canvas/Panel/Locked")->tint(), Get<Button>("Canvas/Panel/Locked")->disabledColor);

    Input::MovePointer(kOk);
    Frames(1);
    EXPECT_EQ(okImage->tint(), ok->highlightedColor);
    Press(kOk);
    EXPECT_EQ(okImage->tint(), ok->pressedColor);
    Input::MovePointer(kPanel);
    Frames(1);
    EXPECT_EQ(okImage->tint(), ok->normalColor) << "dragged off, the button no longer looks pressed";
    Release(kPanel);
    ok->interactable = false;
    Frames(1);
    EXPECT_EQ(okImage->tint(), ok->disabledColor);
    EXPECT_FLOAT_EQ(okImage->drawColor().a, ok->disabledColor.a);
}

// The pointer stays put while the UI changes under it: the hover follows in the same frame.
TEST_F(Pointer, HoverFollowsTheUiChangingUnderAStillPointer) {
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the button moved by code", [this] { Get<RectTransform>("Canvas/Panel/Ok")->anchoredPosition = {150, -100}; }},
        {"its parent moved", [this] { Get<RectTransform>("Canvas/Panel")->anchoredPosition = {0, 250}; }},
        {"its pivot moved", [this] { Get<RectTransform>("Canvas/Panel/Ok")->pivot = {-0.5f, 0.5f}; }},
        {"shrunk, pivot on its left edge",
         [this] {
             auto* r = Get<RectTransform>("Canvas/Panel/Ok");
             r->pivot = {0, 0.5f};
             r->anchoredPosition = {-250, 0};
             Frames(2);  // still under the pointer, in its middle
             r->sizeDelta = {50, 80};
         }},
        {"scaled to nothing", [this] { At("Canvas/Panel/Ok")->transform()->SetLocalScale({0, 0, 1}); }},
        {"its image turned off", [this] { Get<Graphic>("Canvas/Panel/Ok")->SetEnabled(false); }},
        {"the window grew", [] { Screen::SetSize(2560, 1440); }},
        {"covered by a canvas sorted above",
         [this] {
             auto* badge = Get<RectTransform>("Overlay/Badge");
             badge->anchorMin = badge->anchorMax = badge->pivot = {0.5f, 0.5f};
             badge->anchoredPosition = kOk - Vector2{640, 360};
         }},
        {"a canvas below sorted above",
         [this] {
             auto* hidden = Get<RectTransform>("Under/Hidden");
             hidden->anchorMin = hidden->anchorMax = hidden->pivot = {0.5f, 0.5f};
             hidden->anchoredPosition = kOk - Vector2{640, 360};
             Frames(2);
             EXPECT_EQ(Get<Button>("Canvas/Panel/Ok")->targetGraphic->tint(), Get<Button>("Canvas/Panel/Ok")->highlightedColor)
                 << "a canvas below shows nothing through";
             Get<Canvas>("Under")->sortingOrder = 10;
         }},
    };
    for (const Case& c : cases) {
        Screen::SetSize(1280, 720);
        Load("Pointer");
        Input::MovePointer(kOk);
        Frames(1);
        auto* ok = Get<Button>("Canvas/Panel/Ok");
        Graphic* image = ok->targetGraphic.get();
        ASSERT_EQ(image->tint(), ok->highlightedColor) << c.change;
        c.apply();
        Frames(1);
        EXPECT_EQ(image->tint(), ok->normalColor) << c.change;
    }
    // And the other way: an element arriving under the still pointer is hovered at once.
    Screen::SetSize(1280, 720);
    Load("Pointer");
    Input::MovePointer(kOk + Vector2{0, 200});
    Frames(2);
    auto* ok = Get<Button>("Canvas/Panel/Ok");
    EXPECT_EQ(ok->targetGraphic->tint(), ok->normalColor);
    Get<RectTransform>("Canvas/Panel/Ok")->anchoredPosition = {-150, 200};
    Frames(1);
    EXPECT_EQ(ok->targetGraphic->tint(), ok->highlightedColor) << "arrived under the pointer";
}

// Each rectangle's world-to-local solve is kept while the layout stands as placed.
// A parent moved before the layout has placed it again, by its Transform (no layout
// version moves) or by its layout fields, must not leave the hit test answering for
// where the button was; nor must the next layout pass.
TEST_F(Pointer, TheHitTestFollowsAParentMovedBeforeTheLayoutPlacesIt) {
    struct Case {
        const char* change;
        Vector2 at;          // where the button arrives
        const char* before;  // what was there
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the panel scaled by its Transform", {200, 360}, "Canvas/Back",
         [this] { At("Canvas/Panel")->transform()->SetLocalScale({2, 2, 1}); }},
        {"the panel turned half round by its Transform", {790, 360}, "Canvas/Panel/Locked",
         [this] { At("Canvas/Panel")->transform()->SetLocalEulerAngles({0, 0, 180}); }},
        {"the panel moved by its anchored position", {200, 360}, "Canvas/Back",
         [this] { Get<RectTransform>("Canvas/Panel")->anchoredPosition = {-300, 0}; }},
    };
    const auto top = [](Vector2 at) {
        const std::vector<Graphic*> hits = EventSystem::RaycastAll(at);
        return hits.empty() ? nullptr : hits.front()->gameObject();
    };
    for (const Case& c : cases) {
        Load("Pointer");
        Frames(1);
        ASSERT_EQ(top(kOk), At("Canvas/Panel/Ok")) << c.change;
        ASSERT_EQ(top(c.at), At(c.before)) << c.change;
        c.apply();
        EXPECT_EQ(top(c.at), At("Canvas/Panel/Ok")) << c.change << ", before the layout ran";
        Frames(1);
        EXPECT_EQ(top(c.at), At("Canvas/Panel/Ok")) << c.change << ", once laid out";
    }
}

TEST_F(Pointer, TheFirstCanvasBringsTheEventSystem) {
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<EventSystem>().size(), 1u) << "two canvases, one event system";
}

class WorldPointer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load("WorldPointer");
        Frames(1);
    }
    // Where a world point shows on the screen.
    static Vector2 OnScreen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
};

TEST_F(WorldPointer, APressReachesAWorldCanvasThroughTheCamerasRay) {
    Click(OnScreen({-1, 0.5f, 0}));
    EXPECT_EQ(Get<PressProbe>("Board/Pad")->downs, 1);
    Click(OnScreen({0.25f, -0.8f, 0}));
    EXPECT_EQ(Get<PressProbe>("Board/Pad")->downs, 1) << "the right half of the board has nothing to press";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // Turned away from the camera about its vertical axis, the board is met further along the ray.
    At("Board")->transform()->SetEulerAngles({0, 40, 0});
    const Vector3 onPad = At("Board")->transform()->TransformPoint({-100, 0, 0});
    Click(OnScreen(onPad));
    EXPECT_EQ(Get<PressProbe>("Board/Pad")->downs, 2);
}

TEST_F(WorldPointer, TheNearerCanvasAndTheScreenCanvasComeFirst) {
    Click(OnScreen({1, 0, -5}));  // the near canvas hides the board behind it
    EXPECT_EQ(Get<PressProbe>("Near/Shield")->downs, 1);
    EXPECT_EQ(Get<PressProbe>("Board/Pad")->downs, 0);
    At("Hud/Corner")->GetComponent<RectTransform>()->anchoredPosition = OnScreen({1, 0, -5}) - Vector2{50, 50};
    Frames(1);
    Click(OnScreen({1, 0, -5}));
    EXPECT_EQ(Get<PressProbe>("Hud/Corner")->downs, 1) << "a screen-space canvas lies over every world canvas";
    EXPECT_EQ(Get<PressProbe>("Near/Shield")->downs, 1);
}
