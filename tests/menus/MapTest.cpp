// The map: each character's pin at its last playable quest, the pan to the
// last one and what stops it, moving the map by hand, and Escape.
#include "menus/MenuFixture.h"

#include "menus/LevelButton.h"
#include "menus/MapScroller.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/run/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Starts the menu with stored progress, then moves the map by its own pan, the pointer, the arrow
// keys and the wheel, and compares where it stands. The set-up stops right after the launch; tests
// that need the pan call PastSplash first, after which it is under way. Those that move the map by
// hand wait four seconds more for it to arrive, so that nothing but their own input counts. Places
// are the map's anchored position, so the map going left means the view going right.
class Map : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Rosa has two playable jobs, Bruno one; Mila and Otto none.
        for (auto [key, value] : {std::pair{"Rosa", 1}, {"Bruno", 0}, {"Level0", 3}, {"Level1", 2}, {"Level2", 2},
                                  {"Level3", 2}}) {
            PlayerPrefs::SetInt(key, value);
        }
        Launch();
    }
    static Vector2 MapAt() { return Get<RectTransform>("Canvas/Map")->anchoredPosition; }
};

TEST_F(Map, EachPinShowsItsCharactersLastPlayableQuestAndTheMapPansToTheLastOne) {
    PastSplash();
    EXPECT_TRUE(Shown("Canvas/Map/Pin0"));
    EXPECT_EQ(Menu()->questButtons[0]->questId, "Level3") << "the later of Rosa's two";
    EXPECT_TRUE(Shown("Canvas/Map/Pin1"));
    EXPECT_EQ(Menu()->questButtons[1]->questId, "Level2");
    EXPECT_FALSE(Shown("Canvas/Map/Pin2"));
    EXPECT_FALSE(Shown("Canvas/Map/Pin3"));
    EXPECT_TRUE(Shown("Canvas/Map/Pin0/Pin"));
    EXPECT_FALSE(Shown("Canvas/Map/Pin0/Details")) << "balloons start closed";
    EXPECT_EQ(Get<Image>("Canvas/Map/Pin0/Details/Body/NoTime/Cargo")->sprite, Sprite::Load("Pictures/Cargo/HayBale"));
    EXPECT_EQ(Get<Text>("Canvas/Map/Pin0/Details/Body/NoTime/Count")->text, "5");

    // The last playable quest in table order is Rosa's Level3: the map heads to her.
    ASSERT_TRUE(Menu()->panning());
    const Vector2 start = MapAt();
    Frames(1);
    // The speed is the length of one frame's move, whatever its direction: a move of (3, 4) gives
    // 5. The four seconds that follow are 241 frames, enough for up to 1205 units, and the map
    // must then stand exactly on the point.
    const Vector2 step = MapAt() - start;
    EXPECT_NEAR(std::sqrt(step.x * step.x + step.y * step.y), 5, 0.01) << "5 layout units a frame";
    Seconds(4);
    EXPECT_FALSE(Menu()->panning());
    EXPECT_EQ(MapAt(), Menu()->listaPuntos[0]);

    Click("Canvas/Map/Pin0/Pin");
    EXPECT_TRUE(Shown("Canvas/Map/Pin0/Details"));
    EXPECT_FALSE(Shown("Canvas/Map/Pin0/Pin"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/Map/Pin0/Details")) << "Escape closes the balloon";
    EXPECT_TRUE(Shown("Canvas/Map/Pin0/Pin"));
    // Go lies inside the balloon that Escape has just closed, and Click needs it active, so the
    // pin is pressed again first.
    Click("Canvas/Map/Pin0/Pin");
    Click("Canvas/Map/Pin0/Details/Go");
    ASSERT_NE(Manager()->_currentQuest, nullptr);
    EXPECT_EQ(Manager()->_currentQuest->idQuest, "Level3");
}

TEST_F(Map, APressOnTheMapStopsThePanWithinAFrame) {
    PastSplash();
    ASSERT_TRUE(Menu()->panning());
    Input::MovePointer({640, 360});
    Input::PressPointer();
    Frames(1);
    // The place is read after the first pressed frame and must hold for four more; a pan still
    // running would add 5 units in each, up to 20 in all.
    const Vector2 pressedAt = MapAt();
    Frames(1);
    Input::ReleasePointer();
    Frames(3);
    EXPECT_FALSE(Menu()->panning());
    EXPECT_EQ(MapAt(), pressedAt);
}

TEST_F(Map, ATapOnTheMapWithNoPanRunningLeavesTheNextPanToArrive) {
    PastSplash();
    Seconds(4);
    ASSERT_FALSE(Menu()->panning());
    SceneFixture::Click(Vector2{640, 360});  // the bare map, between the pins
    // The arrow key takes the map off the point; without that the next pan would have no way to go
    // and its arrival would prove nothing.
    Input::PressKey(KeyCode::DownArrow);
    Seconds(1);
    Input::ReleaseKey(KeyCode::DownArrow);
    Frames(1);
    ASSERT_NE(MapAt(), Menu()->listaPuntos[0]);
    Menu()->UpdateMap();  // as a new job's notification does
    Seconds(6);
    EXPECT_FALSE(Menu()->panning());
    EXPECT_EQ(MapAt(), Menu()->listaPuntos[0]) << "the tap before the pan did not stop it";
}

TEST_F(Map, ADragTheArrowKeysAndTheWheelMoveTheMapWhichAlwaysCoversTheScreen) {
    PastSplash();
    Seconds(4);
    const Vector2 before = MapAt();
    Input::MovePointer({640, 360});
    Input::PressPointer();
    Frames(1);
    Input::MovePointer({600, 380});
    Frames(1);
    Input::ReleasePointer();
    Frames(1);
    // The map follows the pointer unit for unit: from (640, 360) to (600, 380) is 40 to the left
    // and 20 up.
    EXPECT_NEAR(MapAt().x, before.x - 40, 0.01);
    EXPECT_NEAR(MapAt().y, before.y + 20, 0.01);

    // The same drag with its press, move and release all fed before one frame.
    const Vector2 flicked = MapAt();
    Input::MovePointer({640, 360});
    Input::PressPointer();
    Input::MovePointer({600, 380});
    Input::ReleasePointer();
    Frames(2);
    EXPECT_NEAR(MapAt().x, flicked.x - 40, 0.01);
    EXPECT_NEAR(MapAt().y, flicked.y + 20, 0.01);

    const Vector2 dragged = MapAt();
    Input::PressKey(KeyCode::RightArrow);
    Seconds(0.5f);
    Input::ReleaseKey(KeyCode::RightArrow);
    Frames(1);
    EXPECT_LT(MapAt().x, dragged.x - 300) << "the view goes right";

    Input::PressKey(KeyCode::UpArrow);
    Seconds(5);
    Input::ReleaseKey(KeyCode::UpArrow);
    Frames(1);
    // From the middle, at y 0, the map reaches (1400 - 720) / 2 = 340 units beyond the screen's
    // top, so it can come down to -340 and no further. Five seconds of the key are there to reach
    // that stop.
    EXPECT_FLOAT_EQ(MapAt().y, -(1400 - 720) / 2.f) << "the map's top edge stops at the screen's";

    const Vector2 held = MapAt();
    Input::Scroll({0, -2});
    Frames(1);
    EXPECT_FLOAT_EQ(MapAt().y, held.y + 2 * Get<MapScroller>("Canvas/Map")->wheelStep) << "the wheel scrolls down";

}

// On a wide and on a squarer screen the map's opening place and its pan to a pin
// that the map cannot centre stay within the bounds a drag keeps.
TEST_F(Map, OnEveryShapeOfScreenTheMapCoversTheScreenFromItsFirstFrameToTheEndOfThePan) {
    for (auto [w, h] : {std::pair{2340, 1080}, {1024, 768}, {800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TearDown();
        // The base set-up is called by name, since Map's own would launch at once with its own
        // progress, before the screen has its new size. TearDown comes first because an engine is
        // already up, from the framework's set-up or the round before.
        MenuFixture::SetUp();
        for (auto [key, value] : {std::pair{"Rosa", 1}, {"Level0", 3}, {"Level1", 2}}) PlayerPrefs::SetInt(key, value);
        Screen::SetSize(w, h);
        Launch();
        bool panned = false;
        // Ends once a pan has been seen and is over. panning() is false before the pan starts too,
        // and panned tells the two apart. The 600 frames bound a pan that never ends, which the
        // last check then reports.
        for (int frame = 0; frame < 600 && !(panned && !Menu()->panning()); ++frame) {
            panned = panned || Menu()->panning();
            const auto c = At("Canvas/Map")->GetComponent<RectTransform>()->GetWorldCorners();
            ASSERT_TRUE(c[0].x <= 0.01f && c[0].y <= 0.01f && c[2].x >= w - 0.01f && c[2].y >= h - 0.01f)
                << "the screen shows beyond the map's edge at frame " << frame << ": map from (" << c[0].x << ", "
                << c[0].y << ") to (" << c[2].x << ", " << c[2].y << ")";
            Frames(1);
        }
        EXPECT_TRUE(panned);
        EXPECT_FALSE(Menu()->panning()) << "the pan ends where the map's edge stops it";
    }
}

TEST_F(Map, EscapeOnTheBareMapAsksToQuitAndEscapeAgainStays) {
    PastSplash();
    Key(KeyCode::Escape);
    ASSERT_TRUE(Shown("Canvas/QuitPrompt"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/QuitPrompt"));
    // The second Escape closed the prompt, so a third opens it again for Leave to be pressed.
    Key(KeyCode::Escape);
    Click("Canvas/QuitPrompt/Box/Leave");
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
