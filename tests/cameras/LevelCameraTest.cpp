// The level camera: its two views and how it switches between them, the
// pointer picking, dragging and letting go of pieces, the pan and its bounds.
#include <gtest/gtest.h>

#include "CameraTest.h"
#include "construction/PieceOutline.h"
#include "platform/ads/AdPlaceholder.h"

class LevelCamera : public CameraTest {};

TEST_F(LevelCamera, TapOnTheTrackBuildsAndThePedalsDriveAgain) {
    Load("Track");
    CameraControllerTrack& track = Track();
    ASSERT_TRUE(track.inGame);
    Level().carController->Acceleration();  // the gas held
    Press(ScreenOf({15, 1}));
    EXPECT_TRUE(track.inGame) << "no switch while a pedal is pressed";
    Release();
    Level().carController->GasBrakeRelease();
    Press({100, 620});  // a UI picture (not a pedal) over the track
    EXPECT_TRUE(track.inGame) << "a press on the controls never leaves the driving view";
    Release();
    Press(ScreenOf({15, 1}));
    EXPECT_FALSE(track.inGame);
    EXPECT_TRUE(track._vmFree->enabled());
    EXPECT_FALSE(track._vmGame->enabled());
    Release(2);

    Press({1180, 100});  // the gas pedal
    EXPECT_TRUE(track.inGame) << "a press on the pedals drives again";
    EXPECT_TRUE(track._vmGame->enabled());
    EXPECT_FALSE(track._vmFree->enabled());
    Release();
}

TEST_F(LevelCamera, APressOnAnAdInFrontOfTheLevelNeverReachesTheTrack) {
    Load("Track");
    AdPlaceholder* ad = AdPlaceholder::Open(false, 3, nullptr);
    Steps(1);
    Press(ScreenOf({15, 1}));
    EXPECT_TRUE(Track().inGame) << "the ad takes the press";
    Release();
    ad->Close();
    Steps(2);
    Press(ScreenOf({15, 1}));
    EXPECT_FALSE(Track().inGame) << "with the ad gone, a tap on the track builds";
    Release();
}

TEST_F(LevelCamera, PicksDragsAndLetsGoOfAPiece) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");  // a plank at x = 20
    const Vector3 at = piece.transform()->position();
    Press(ScreenOf({at.x, at.y}), 2);  // the press, then the first frame of the hold
    EXPECT_TRUE(piece.Drag);
    EXPECT_EQ(Track().touchedObject.get(), piece.gameObject());
    EXPECT_EQ(Level().lastTouchedObject.get(), piece.gameObject());
    EXPECT_TRUE(Level().carInput->locked) << "the pedals are locked while a piece is held";
    EXPECT_TRUE(Frozen(Piece("Zone/0")));
    EXPECT_TRUE(Level().HUDobjeto->activeSelf()) << "the piece HUD beside it";
    for (int i = 1; i <= 20; ++i) {
        PointAt({at.x + 0.2f * i, at.y + 0.1f * i});
        Steps(1);
    }
    Steps(5);
    EXPECT_NEAR(piece.transform()->position().x, at.x + 4, 0.05f);
    EXPECT_NEAR(piece.transform()->position().y, at.y + 2, 0.05f);
    Release(2);
    EXPECT_FALSE(piece.Drag);
    EXPECT_FALSE(Track().touchedObject);
    EXPECT_FALSE(Level().carInput->locked);
    EXPECT_FALSE(Frozen(Piece("Zone/0")));
    Steps(80);
    EXPECT_FALSE(Level().HUDobjeto->activeSelf()) << "hidden 1.5 s after the last piece activity";
}

// Moving the piece would not help: the notice asks to back the tractor up, not to move the piece on.
TEST_F(LevelCamera, APieceOutOfReachTurnsRedAndAsksToBackTheTractorUp) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/0");
    piece.transform()->SetPosition({3, 4, 0});  // its near edge within 3 units of the start
    Steps(1);
    ASSERT_FALSE(piece.canMove);
    Press(ScreenOf({3, 4}), 3);
    EXPECT_TRUE(piece.meshTarget->sharedMaterial() == piece.matRed);
    EXPECT_TRUE(Level().backUp);
    EXPECT_FALSE(Level().moveBack);
    EXPECT_FALSE(piece.Drag);
    Release(2);
    EXPECT_FALSE(Level().backUp) << "the notice goes with the finger";
    EXPECT_FALSE(piece.meshTarget->sharedMaterial() == piece.matRed) << "normal again on release";
    EXPECT_FALSE(Frozen(piece));
}

TEST_F(LevelCamera, PanFollowsThePointerWithinTheLevelsBounds) {
    Load("Track");
    Build();
    const float x0 = FreeView().x;
    const Vector2 empty{640, 700};  // sky: no piece under it
    Press(empty);
    EXPECT_TRUE(Track().bDragging);
    EXPECT_TRUE(Level().carInput->locked) << "no driving off while panning";
    Input::MovePointer({640 - 128, 700});  // a tenth of the screen to the left
    Steps(30);
    EXPECT_NEAR(FreeView().x, x0 + 1, 0.05f) << "the scene follows the finger: 10 units per screen width";
    EXPECT_NEAR(FreeView().y, 20, 0.05f) << "20 above the ground under the probe";
    Input::MovePointer({640 - 1280 * 8, 700});
    Steps(30);
    EXPECT_NEAR(FreeView().x, 60 + 10, 0.05f) << "at most 10 past the end";
    Input::MovePointer({640 + 1280 * 8, 700});
    Steps(30);
    EXPECT_NEAR(FreeView().x, 0, 0.05f) << "never left of the start";
    Release();
    EXPECT_FALSE(Track().bDragging);
    EXPECT_FALSE(Level().carInput->locked);
}

TEST_F(LevelCamera, HoldingAPieceNearTheEdgeScrollsTheView) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");
    const Vector3 at = piece.transform()->position();
    Press(ScreenOf({at.x, at.y}));
    const float x0 = FreeView().x;
    Input::MovePointer({0.8f * 1280, 360});
    Steps(10);
    EXPECT_FLOAT_EQ(FreeView().x, x0) << "exactly at 80 % nothing scrolls";
    Input::MovePointer({0.8f * 1280 + 2, 360});
    Steps(10);
    EXPECT_GT(FreeView().x, x0 + 0.5f);
    Release();
}

TEST_F(LevelCamera, ThePieceUnderThePointerHighlightsBeforeItIsPicked) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");
    GameObject* rim = piece.GetComponent<PieceOutline>()->rim.get();
    const Vector3 at = piece.transform()->position();
    PointAt({at.x, at.y});
    Steps(2);
    EXPECT_TRUE(rim->activeSelf());
    PointAt({at.x + 6, at.y + 6});
    Steps(2);
    EXPECT_FALSE(rim->activeSelf());
}
