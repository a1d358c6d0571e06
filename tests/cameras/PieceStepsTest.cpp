// The replay's piece steps on a level-like track with the game's own piece HUD:
// a drag and then a turn of the selected piece, fed as pointer input through
// the live camera and the rotation wheel's press handlers, frame by frame as the
// replay player feeds them.
#include <gtest/gtest.h>

#include <memory>

#include "CameraTest.h"
#include "construction/WheelScroll.h"
#include "platform/app/PointerGesture.h"
#include "platform/app/ReplayGestures.h"

class PieceSteps : public CameraTest {
protected:
    void Play(std::unique_ptr<PointerGesture> gesture) {
        for (int step = 0; gesture->Step(step); ++step) Steps(1);
        Steps(1);
    }
    static float Angle(const DragableItem& p) { return GameManager::Clamp0360(p.transform()->eulerAngles().z); }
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
        EXPECT_NEAR(Angle(piece), GameManager::Clamp0360(angle), 0.5f);
        const WheelScroll* wheel = Find("PieceHud/Wheel")->GetComponent<WheelScroll>();
        EXPECT_NEAR(GameManager::Clamp0360(wheel->angle), GameManager::Clamp0360(angle), 0.5f);
        EXPECT_FALSE(wheel->isRotating) << "the wheel was let go";
        EXPECT_FALSE(Frozen(piece)) << "turned in the open, the level is freed again";
    }
}
