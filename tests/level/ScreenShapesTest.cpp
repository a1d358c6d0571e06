// The HUD and the result screens at the shapes of phones and tablets: every
// control and gauge is on screen, none covers another (the stretch timer in
// the bar and the hint bulb beside it above all), the bar's gauges stay inside
// the bar, and every panel the level opens (pause, the hint and its question, victory, defeat) fits
// the screen with its banner. Rectangles are read from the layout, so the
// HUD's panels that are hidden now are checked where they will open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelUiTest.h"
#include "platform/schema/FieldTraits.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

struct ScreenShape {
    int width, height;
};
// 16:9 as designed, 19.5:9 (a tall phone held sideways), 4:3 (tablets) at two sizes.
constexpr ScreenShape kScreenShapes[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {800, 600}};

// What the player reads or presses while driving or building, each a rectangle of its own.
const char* const kHudControls[] = {
    "HUD/TopBar",     "HUD/CheckPoints",   "HUD/MoveBack",    "HUD/BackUp",        "HUD/StuckLine",
    "HUD/HintButton", "HUD/RestartButton", "HUD/PauseButton", "HUD/Pedales/Brake", "HUD/Pedales/Gas",
};
// Notices that never show together: the two a press on a piece brings up in the
// building view share one place, and the stuck line shows only in the driving view.
bool NeverShownTogether(const std::string& a, const std::string& b) {
    const auto building = [](const std::string& n) { return n == "HUD/MoveBack" || n == "HUD/BackUp"; };
    return (building(a) || a == "HUD/StuckLine") && (building(b) || b == "HUD/StuckLine") && a != b;
}

const char* const kLevelPanels[] = {"HUD/Pause/Panel", "HUD/HintAsk/Panel", "HUD/Hint/Panel",
                                    "Victoria/Panel1", "Victoria/Panel2",   "Derrota/Panel"};

// Rounding slack in screen pixels.
constexpr float kPixelSlack = 0.5f;

Rect ScreenRectOf(const GameObject* o) {
    const auto corners = o->GetComponent<RectTransform>()->GetWorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool LiesInside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kPixelSlack && inner.xMax() <= outer.xMax() + kPixelSlack &&
        inner.yMin() >= outer.yMin() - kPixelSlack && inner.yMax() <= outer.yMax() + kPixelSlack;
}

bool Covers(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - kPixelSlack && b.xMin() < a.xMax() - kPixelSlack &&
        a.yMin() < b.yMax() - kPixelSlack && b.yMin() < a.yMax() - kPixelSlack;
}

std::string ShowRect(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
        "x" + std::to_string(int(r.height));
}

// Every picture and label under `root` (itself included), shown or not.
std::vector<GameObject*> DrawnUnder(GameObject* root) {
    std::vector<GameObject*> out;
    for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) out.push_back(g->gameObject());
    return out;
}

}  // namespace

class ScreenShapesTest : public LevelUiTest {
protected:
    void SetScreen(const ScreenShape& s) {
        Screen::SetSize(s.width, s.height);
        Frames(1);
    }
    static Rect ScreenBounds() { return {0, 0, Screen::size().x, Screen::size().y}; }
    static std::string Name(const ScreenShape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
};

TEST_F(ScreenShapesTest, TheHudsControlsAreOnScreenAndApartAtEveryShape) {
    OpenTrack();
    for (const ScreenShape& shape : kScreenShapes) {
        SetScreen(shape);
        SCOPED_TRACE(Name(shape));
        for (const char* path : kHudControls) {
            ASSERT_TRUE(At(path)) << path;
            EXPECT_TRUE(LiesInside(ScreenRectOf(At(path)), ScreenBounds()))
                << path << " at " << ShowRect(ScreenRectOf(At(path)));
        }
        for (const char* a : kHudControls) {
            for (const char* b : kHudControls) {
                if (std::string(a) >= b || NeverShownTogether(a, b)) continue;
                const Rect ra = ScreenRectOf(At(a)), rb = ScreenRectOf(At(b));
                EXPECT_FALSE(Covers(ra, rb))
                    << a << " at " << ShowRect(ra) << " covers " << b << " at " << ShowRect(rb);
            }
        }
    }
}

TEST_F(ScreenShapesTest, TheStretchTimersAndTheCargoGaugeStayInsideTheBarClearOfTheHintBulb) {
    OpenTrack();
    for (const ScreenShape& shape : kScreenShapes) {
        SetScreen(shape);
        SCOPED_TRACE(Name(shape));
        const Rect bar = ScreenRectOf(At("HUD/TopBar"));
        const Rect bulb = ScreenRectOf(At("HUD/HintButton"));
        for (GameObject* o : DrawnUnder(At("HUD/TopBar"))) {
            const Rect r = ScreenRectOf(o);
            EXPECT_TRUE(LiesInside(r, bar))
                << ObjectPath(o) << " at " << ShowRect(r) << " leaves the bar at " << ShowRect(bar);
            EXPECT_FALSE(Covers(r, bulb))
                << ObjectPath(o) << " at " << ShowRect(r) << " under the hint bulb at " << ShowRect(bulb);
        }
        for (int i = 0; i < 3; ++i) {
            const std::string timer = "HUD/TopBar/Timers/Timer" + std::to_string(i);
            EXPECT_FALSE(Covers(ScreenRectOf(At(timer)), bulb)) << timer;
        }
    }
}

TEST_F(ScreenShapesTest, EveryPanelFitsTheScreenWithItsBannerAtEveryShape) {
    OpenTrack();
    // The result screens open as the level controller opens them, and their opening
    // animations end at full size.
    At("Victoria")->SetActive(true);
    At("Derrota")->SetActive(true);
    Frames(30);
    for (const ScreenShape& shape : kScreenShapes) {
        SetScreen(shape);
        SCOPED_TRACE(Name(shape));
        for (const char* panel : kLevelPanels) {
            ASSERT_TRUE(At(panel)) << panel;
            for (GameObject* o : DrawnUnder(At(panel))) {
                const Rect r = ScreenRectOf(o);
                EXPECT_TRUE(LiesInside(r, ScreenBounds()))
                    << ObjectPath(o) << " at " << ShowRect(r) << " leaves the screen";
            }
        }
    }
}
