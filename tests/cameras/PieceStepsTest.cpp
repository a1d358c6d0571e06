// The replay's piece steps on a level-like track with the game's own piece HUD:
// a drag and then a turn of the selected piece, fed as pointer input through
// the live camera and the rotation wheel's press handlers, frame by frame as the
// replay player feeds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CameraTest.h"
#include "construction/WheelScroll.h"
#include "platform/run/PointerGesture.h"
#include "platform/run/ReplayGestures.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

class PieceSteps : public CameraTest {
protected:
    void Play(std::unique_ptr<PointerGesture> gesture) {
        for (int step = 0; gesture->Step(step); ++step) Steps(1);
        Steps(1);
    }
    static float Angle(const DragableItem& p) { return GameManager::Clamp0360(p.transform()->eulerAngles().z); }
    // A box on the screen, in pixels.
    struct Box {
        float left, bottom, right, top;
        bool Crosses(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    // What a rectangle covers on the screen: of a world-space canvas as the camera
    // shows it, else of a screen canvas, laid out in pixels already.
    static Box OnScreen(const RectTransform& rect, bool inTheWorld) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vector3& corner : rect.GetWorldCorners()) {
            const Vector3 s = inTheWorld ? Camera::main()->WorldToScreenPoint(corner) : corner;
            box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x),
                   std::max(box.top, s.y)};
        }
        return box;
    }
    // How far apart two angles are, the short way round (359.9 and 0 are 0.1 apart).
    static float Turn(float a, float b) { return std::remainder(a - b, 360.f); }
};

TEST_F(PieceSteps, RotateTurnsTheSelectedPieceThroughTheWheel) {
    Load("TrackWithWheel");
    ReplayGestures& steps = *ReplayGestures::Get();
    DragableItem& piece = Piece("Zone/1");  // a plank at x = 20
    Play(steps.Drag("1", {24, 4}));
    ASSERT_FALSE(Track().inGame) << "the drag went into the building view";
    ASSERT_NEAR(piece.transform()->position().x, 24, 0.3f);
    for (const float angle : {30.f, -45.f, 90.f, 0.f}) {
        SCOPED_TRACE(testing::Message() << "turned to " << angle);
        Play(steps.Rotate(angle));
        EXPECT_NEAR(Turn(Angle(piece), angle), 0, 0.5f);
        const WheelScroll* wheel = Find("PieceHud/Wheel")->GetComponent<WheelScroll>();
        EXPECT_NEAR(Turn(wheel->angle, angle), 0, 0.5f);
        EXPECT_FALSE(wheel->isRotating) << "the wheel was let go";
        EXPECT_FALSE(Frozen(piece)) << "turned in the open, the level is freed again";
    }
}

// The wheel stays up for a while beside the last piece touched, over whatever
// lies there: a press on it where another piece lies under it picks that piece
// up and leaves the old one as it was; elsewhere on the wheel it still turns.
TEST_F(PieceSteps, APressOnTheWheelOverAnotherPieceReachesThatPiece) {
    Load("TrackWithWheel");
    ReplayGestures& steps = *ReplayGestures::Get();
    DragableItem& b = Piece("Zone/1");
    Play(steps.Drag("1", {24, 4}));
    const WheelScroll& wheel = *Find("PieceHud/Wheel")->GetComponent<WheelScroll>();
    ASSERT_TRUE(wheel.gameObject()->activeInHierarchy()) << "the wheel is up beside the piece just let go";
    const Vector3 centre = Camera::main()->WorldToScreenPoint(wheel.transform()->position());
    const Vector2 overPiece{centre.x + 30, centre.y - 40};

    // Another piece lying under the wheel's lower half, held there.
    DragableItem& a = Piece("Zone/0");
    const Ray ray = Camera::main()->ScreenPointToRay({overPiece.x, overPiece.y, 0});
    const Vector3 under = ray.GetPoint(-ray.origin.z / ray.direction.z);
    a._rb->SetPosition(under.xy());
    a._rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Steps(1);
    const float before = Angle(b);
    Press(overPiece, 3);
    EXPECT_FALSE(wheel.isRotating);
    EXPECT_EQ(Track().touchedObject.get(), a.gameObject()) << "the press picked up the piece under the wheel";
    EXPECT_EQ(Level().lastTouchedObject.get(), a.gameObject());
    EXPECT_NEAR(Angle(b), before, 0.01f) << "the piece the wheel stood beside is not turned";
    Release(3);
    EXPECT_NEAR(Angle(b), before, 0.01f);
    EXPECT_TRUE(wheel.gameObject()->activeInHierarchy()) << "the wheel now stands beside the piece picked up";

    // Where nothing lies under it, the wheel takes the press and turns its piece.
    const Vector3 now = Camera::main()->WorldToScreenPoint(wheel.transform()->position());
    Press({now.x + 60, now.y - 20}, 3);
    EXPECT_TRUE(wheel.isRotating);
    Release(3);
    EXPECT_GT(std::fabs(Angle(a) - 0), 1) << "turned towards the pointer";
    EXPECT_FALSE(wheel.isRotating);
}

// The piece HUD turns with the piece, its wheel on the upper side, but not under
// the level's HUD (drawn over the wheel, it would take the presses meant for it):
// a piece let go just under a part of the HUD has its wheel on its other side.
// Unknown to the level, the same part covers the wheel there.
TEST_F(PieceSteps, TheWheelKeepsClearOfTheLevelsHud) {
    for (const bool hudKnown : {false, true}) {
        SCOPED_TRACE(hudKnown ? "the level knows its HUD" : "a level that does not know its HUD");
        Load("TrackWithWheel");
        // The HUD's picture at the top of the screen, in the middle, clear of the edge scrolling.
        auto* sign = Find("Hud/Sign")->GetComponent<RectTransform>();
        sign->anchorMin = sign->anchorMax = {0.5f, 1};
        sign->anchoredPosition = {0, -100};
        if (hudKnown) Level()._HUD = Find("Hud");
        Build();
        Steps(45);
        const Box part = OnScreen(*sign, false);
        const Ray ray = Camera::main()->ScreenPointToRay({(part.left + part.right) / 2, part.bottom - 180, 0});
        const Vector3 below = ray.GetPoint(-ray.origin.z / ray.direction.z);
        Play(ReplayGestures::Get()->Drag("1", below.xy()));
        const auto* wheel = Find("PieceHud/Wheel")->GetComponent<RectTransform>();
        ASSERT_TRUE(wheel->gameObject()->activeInHierarchy());
        const Box box = OnScreen(*wheel, true);
        EXPECT_EQ(box.Crosses(part), !hudKnown) << "the wheel " << box.left << ".." << box.right << " x " << box.bottom
                                                << ".." << box.top << ", the sign from " << part.bottom;
        EXPECT_TRUE(box.left >= 0 && box.bottom >= 0 && box.right <= static_cast<float>(Screen::width()) &&
                    box.top <= static_cast<float>(Screen::height()))
            << "on the screen";
    }
}
