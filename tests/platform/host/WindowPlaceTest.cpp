// Where the window opens: whole within a screen, where it was last time when that
// is still on a screen, never below the minimum size; and the file that remembers it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/host/WindowPlace.h"

namespace {

using Area = WindowPlace::Area;

// The far edges may touch: a window that exactly fills the area counts as within it.
bool Within(const WindowPlace& p, const Area& a) {
    return p.x >= a.x && p.y >= a.y && p.x + p.width <= a.x + a.width && p.y + p.height <= a.y + a.height;
}

WindowPlace At(int x, int y, int w, int h, bool full = false) {
    WindowPlace p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.fullscreen = full;
    return p;
}

TEST(WindowPlaceFit, OpensWholeOnAScreenAtItsShape) {
    const Area small{0, 0, 1024, 570};  // a 1024x600 screen less its panel
    // The height is the tighter limit: 570/720 is about 0.792 against 1024/1280 = 0.8. The width
    // follows at about 1013, and rounding it to whole pixels is why the shape is compared with a
    // tolerance.
    const WindowPlace p = WindowPlace::Fit(1280, 720, std::nullopt, {small});
    EXPECT_TRUE(Within(p, small)) << p.x << "," << p.y << " " << p.width << "x" << p.height;
    EXPECT_EQ(p.height, 570) << "as large as the screen allows";
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, 16.0 / 9.0, 0.01) << "at the asked shape";

    const Area big{0, 0, 1920, 1050};
    // A window that fits keeps its size and is centred: (1920 - 1280) / 2 = 320 and (1050 - 720) /
    // 2 = 165.
    const WindowPlace centred = WindowPlace::Fit(1280, 720, std::nullopt, {big});
    EXPECT_EQ(centred.width, 1280);
    EXPECT_EQ(centred.height, 720);
    EXPECT_EQ(centred.x, 320);
    EXPECT_EQ(centred.y, 165);

    const WindowPlace tiny = WindowPlace::Fit(200, 100, std::nullopt, {big});
    EXPECT_EQ(tiny.width, WindowPlace::kMinWidth);
    EXPECT_EQ(tiny.height, WindowPlace::kMinHeight);
}

TEST(WindowPlaceFit, ARememberedPlaceIsKeptWhileItLiesOnAScreen) {
    // The screens lie side by side, so x from 1920 on belongs to the second one.
    const std::vector<Area> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlace remembered;
        WindowPlace expected;
    };
    // The remembered size is kept where it fits, and the place is moved by as little as needed: a
    // bottom edge at 900 + 600 = 1500 comes up to 1050, giving y = 450. Shrinking keeps the shape,
    // so 2560x1440 is halved to the screen's width of 1280. The minimum does not keep it: a square
    // 100x100 becomes 640x360.
    const Case cases[] = {
        {"kept as it was", At(100, 80, 1000, 600, true), At(100, 80, 1000, 600, true)},
        {"on the second screen", At(2000, 100, 1000, 700), At(2000, 100, 1000, 700)},
        {"half off the edge: moved in", At(-200, 900, 1000, 600), At(0, 450, 1000, 600)},
        {"on no screen any more: centred on the first", At(5000, 3000, 800, 600), At(560, 225, 800, 600)},
        {"larger than its screen: shrunk", At(1920, 0, 2560, 1440), At(1920, 0, 1280, 720)},
        {"below the minimum: raised to it", At(10, 10, 100, 100), At(10, 10, 640, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The asked 1280x720 differs from most of the remembered sizes, so a Fit that ignored the
        // remembered place would show up here.
        const WindowPlace p = WindowPlace::Fit(1280, 720, c.remembered, two);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.fullscreen, c.expected.fullscreen);
    }
}

class WindowPlaceFile : public EngineTest {};

TEST_F(WindowPlaceFile, APlaceSurvivesTheRoundTripAndAMissingFileIsAFirstStart) {
    const auto file = scratch / "window.json";
    std::string problem;
    // Load returns nothing both for a missing file and for a bad one; the problem text is what
    // tells the two apart.
    EXPECT_FALSE(WindowPlace::Load(file, problem));
    EXPECT_EQ(problem, "") << "no file is no problem";
    // A negative x is a legal place, as on a screen left of the first one. Load hands it back
    // unchanged, since fitting a place to the screens is Fit's work.
    ASSERT_TRUE(At(-300, 40, 900, 500, true).Save(file));
    const auto back = WindowPlace::Load(file, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->x, -300);
    EXPECT_EQ(back->y, 40);
    EXPECT_EQ(back->width, 900);
    EXPECT_EQ(back->height, 500);
    EXPECT_TRUE(back->fullscreen);
}

TEST_F(WindowPlaceFile, AMalformedFileIsReportedByFileAndFieldAndIgnored) {
    struct Case {
        const char* text;
        const char* named;  // in the problem
    };
    // Wrong values are refused, not converted: 1e300 is a valid JSON number but too large for an
    // int, and 1 is not taken for true.
    const Case cases[] = {
        {"", "window.json"},
        {"[1, 2]", "object"},
        {R"({"x": 1, "y": 2, "width": 800, "fullscreen": false})", "height"},
        {R"({"x": "left", "y": 2, "width": 800, "height": 600, "fullscreen": false})", "'x'"},
        {R"({"x": 1, "y": 2, "width": 0, "height": 600, "fullscreen": false})", "positive"},
        {R"({"x": 1, "y": 2, "width": 800, "height": 1e300, "fullscreen": false})", "height"},
        {R"({"x": 1, "y": 2, "width": 800, "height": 600, "fullscreen": 1})", "fullscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile("window.json", c.text);
        // A fresh string for each case, so that a message left by the case before cannot satisfy
        // the checks.
        std::string problem;
        EXPECT_FALSE(WindowPlace::Load(scratch / "window.json", problem));
        EXPECT_NE(problem.find("window.json"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
}

}  // namespace
