// The menu's panels on the shapes of phones and tablets: each panel lies whole on
// the screen, its close button clear of its ribbon's ends, and the map's buttons
// and their captions clear of each other.
#include "menus/MenuFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/render/Screen.h"

namespace {

// An element's rectangle on the screen, in pixels.
struct ScreenRect {
    // Filled from corner 0, the lower left, and corner 2, the upper right, so x0 <= x1 and y0 <=
    // y1; both checks below rely on that order.
    float x0, y0, x1, y1;
    // Strict on every side, so rectangles that only share an edge do not cross: 0 to 100 and 100
    // to 200 fails on 100 < 100.
    bool Crosses(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Within(float w, float h) const { return x0 >= -0.5f && y0 >= -0.5f && x1 <= w + 0.5f && y1 <= h + 0.5f; }
};

class MenuShapes : public MenuFixture {
protected:
    static ScreenRect BoxOf(const std::string& path) {
        GameObject* obj = At(path);
        // An ASSERT cannot stand in a function that returns a value, so a missing element is
        // recorded as a failure here and an empty rectangle lets the caller go on.
        EXPECT_NE(obj, nullptr) << path;
        if (!obj) return {};
        const auto c = obj->GetComponent<RectTransform>()->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Starts the whole game anew for one shape. TearDown comes first because an engine is already
    // up; the progress and the screen's size are set before Launch, so the menu has them from its
    // first frame.
    void Open(int w, int h) {
        TearDown();
        SetUp();
        PlayerPrefs::SetInt("Rosa", 1);
        PlayerPrefs::SetInt("Level0", 3);
        PlayerPrefs::SetInt("Level1", 2);
        Screen::SetSize(w, h);
        Launch();
        PastSplash();
        Seconds(4);  // the pan arrives
    }
};

const std::pair<int, int> kShapes[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {800, 600}};

TEST_F(MenuShapes, TheJobsAndSettingsPanelsLieWholeOnEveryScreenWithTheirCloseButtonsClearOfTheRibbon) {
    for (auto [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Open(w, h);
        for (const char* panel : {"Canvas/Tasks", "Canvas/Settings"}) {
            SCOPED_TRACE(panel);
            const std::string box = std::string(panel) + "/Box";
            // The panel is a char pointer, so one side is made a std::string to compare the text
            // and not the addresses.
            Click(panel == std::string("Canvas/Tasks") ? "Canvas/Hud/TasksButton" : "Canvas/Hud/SettingsButton");
            Seconds(0.5f);  // opened
            ASSERT_TRUE(Shown(panel));
            for (const std::string part : {box, box + "/Ribbon", box + "/Close"}) {
                const ScreenRect b = BoxOf(part);
                EXPECT_TRUE(b.Within(static_cast<float>(w), static_cast<float>(h)))
                    << part << " from (" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
            }
            const ScreenRect ribbon = BoxOf(box + "/Ribbon"), close = BoxOf(box + "/Close");
            // One pixel of overlap passes: with the ribbon's end at 900 the close button may start
            // at 899.
            EXPECT_GE(close.x0, ribbon.x1 - 1) << "the close button leaves the ribbon's end in view";
            // The panel must be gone before the next round, which presses a button on the map
            // beneath.
            Key(KeyCode::Escape);
            Seconds(0.5f);
            ASSERT_FALSE(Shown(panel));
        }
    }
}

TEST_F(MenuShapes, TheMapsButtonsAndCaptionsNeverCoverOneAnother) {
    // Each button with its caption (the phone's stands beside it, out of its ringing).
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"Canvas/Hud/TasksButton", "Canvas/Hud/TasksButton/Caption"},
        {"Canvas/Hud/FriendsButton", "Canvas/Hud/FriendsButton/Caption"},
        {"Canvas/Hud/SettingsButton", "Canvas/Hud/SettingsButton/Caption"},
        {"Canvas/Hud/Phone", "Canvas/Hud/PhoneCaption"}};
    for (auto [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Open(w, h);
        std::vector<std::pair<std::string, ScreenRect>> parts;
        for (const auto& [button, caption] : buttons) {
            parts.emplace_back(button, BoxOf(button));
            parts.emplace_back(caption, BoxOf(caption));
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i].second.Within(static_cast<float>(w), static_cast<float>(h))) << parts[i].first;
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // The parts alternate button and caption, so an even i and the next j belong
                // together: 0 and 1 are let off, while 1 and 2, a caption and the next button, are
                // not. Of the 28 pairs among eight parts, 24 are checked.
                const bool ownCaption = i % 2 == 0 && j == i + 1;  // a button and its caption meet
                if (!ownCaption) EXPECT_FALSE(parts[i].second.Crosses(parts[j].second)) << parts[i].first << " and " << parts[j].first;
            }
        }
    }
}

}  // namespace
