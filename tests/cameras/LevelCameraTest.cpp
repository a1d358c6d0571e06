// The level camera: its two views and how it switches between them, the
// pointer picking, dragging and letting go of pieces, the pan and its bounds.
#include <gtest/gtest.h>

#include "CameraTest.h"
#include "cameras/BuildingFrame.h"
#include "construction/PieceOutline.h"
#include <cmath>

#include "platform/ads/AdPlaceholder.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Screen.h"
#include "platform/schema/FieldTraits.h"
#include "platform/ui/CanvasGroup.h"

class LevelCamera : public CameraTest {
protected:
    // Where the ray through a screen point meets the track's plane (z = 0).
    static Vector3 TrackUnder(Vector2 pixels) {
        const Ray ray = Camera::main()->ScreenPointToRay({pixels.x, pixels.y, 0});
        return ray.GetPoint(-ray.origin.z / ray.direction.z);
    }
    // How far the building view is from the track under it, and what share of
    // the scene's own distance (20 up, 40 back) that is.
    static float Distance() {
        const Vector3 v = FreeView();
        return std::sqrt(v.y * v.y + v.z * v.z);
    }
    static float Nearness() { return -FreeView().z / 40; }
    // The building view moved over x, as a pan would leave it.
    void LookAt(float x) {
        const Vector3 v = FreeView();
        Track()._vmFree->transform()->SetPosition({x, v.y, v.z});
        Steps(2);
    }
};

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
    // The same tap is made again after the ad closes, which shows that the ad, and not a missed
    // spot on the track, held it back.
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
    LookAt(at.x + 2);  // the plank and where it goes well inside the screen's edges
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

// The point of the track under the finger when the pan began stays under it.
TEST_F(LevelCamera, PanFollowsThePointerWithinTheLevelsBounds) {
    Load("Track");
    Build();
    Steps(10);
    const Vector2 empty = ScreenOf({FreeView().x - 3, 0});  // the track, with no piece on it
    const float x0 = TrackUnder(empty).x;
    Press(empty);
    EXPECT_TRUE(Track().bDragging);
    EXPECT_TRUE(Level().carInput->locked) << "no driving off while panning";
    const Vector2 moved{empty.x - 256, empty.y};  // a fifth of the screen to the left
    Input::MovePointer(moved);
    Steps(30);
    EXPECT_NEAR(TrackUnder(moved).x, x0, 0.1f) << "the track follows the finger";
    EXPECT_NEAR(Track().panSpeed, 2 * Distance() * Camera::main()->TanHalfFov() * 16 / 9, 1e-3f)
        << "a screen width of pointer travel is the width of track in view";
    EXPECT_NEAR(FreeView().y, 20 * Nearness(), 0.05f) << "the scene's height above the ground, as near as the view came";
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

// The shortest piece spans a finger, 88 px of a 720 px tall screen and as much
// of any other height; the view keeps the scene's angle and ground line.
TEST_F(LevelCamera, TheBuildingViewComesNearUntilTheShortestPieceSpansAFinger) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        Load("Track");
        Build();
        Steps(20);
        const Vector3 at = Piece("Zone/1").transform()->position();  // a 3-unit plank
        const float span = ScreenOf({at.x + 1.5f, at.y}).x - ScreenOf({at.x - 1.5f, at.y}).x;
        EXPECT_GE(span, 88.f * h / 720 - 1);
        EXPECT_LE(span, 88.f * h / 720 * 1.1f) << "no nearer than a finger needs";
        const Vector3 view = FreeView();
        EXPECT_NEAR((view.y - 0) / (0 - view.z), 20.f / 40.f, 1e-3f) << "the scene's angle onto the track";
        engine->UnloadAllScenes();
    }
    Screen::SetSize(1280, 720);
}

// A gap under the view does not drop it: the view keeps the height of the ground about it.
TEST_F(LevelCamera, AGapUnderTheViewDoesNotDropIt) {
    Load("Track");
    Build();
    Steps(10);
    const float high = FreeView().y;
    const float x = Find("Main Camera/Probe")->transform()->position().x;
    Find("Ground")->GetComponent<EdgeCollider2D>()->SetPoints(
        {{-20, 0}, {x - 2, 0}, {x - 2, -6}, {x + 2, -6}, {x + 2, 0}, {100, 0}});
    Steps(1);
    Press({640, 700});
    Input::MovePointer({641, 700});
    Steps(20);
    EXPECT_NEAR(FreeView().y, high, 0.05f) << "the ground beside the gap holds the view up";
    Release();
}

TEST_F(LevelCamera, TheGasKeyLeavesTheBuildingViewAndThePedalsAreDimmedThere) {
    Load("Track");
    const CanvasGroup* pedals = Level().carInput->GetComponent<CanvasGroup>();
    ASSERT_NE(pedals, nullptr);
    EXPECT_FLOAT_EQ(pedals->alpha, 1);
    Build();
    EXPECT_LT(pedals->alpha, 0.6f) << "dimmed while building";
    EXPECT_GT(pedals->alpha, 0.3f) << "but still there to press";
    Input::PressKey(KeyCode::RightArrow);
    Steps(2);
    EXPECT_TRUE(Track().inGame) << "the gas key drives, as the pedal does";
    EXPECT_FLOAT_EQ(pedals->alpha, 1);
    Input::ReleaseKey(KeyCode::RightArrow);
    Steps(1);
}

TEST_F(LevelCamera, HoldingAPieceNearTheEdgeScrollsTheView) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");
    const Vector3 at = piece.transform()->position();
    Press(ScreenOf({at.x, at.y}));
    // Read after the press, so that the comparison covers the edge scrolling alone.
    const float x0 = FreeView().x;
    Input::MovePointer({0.8f * 1280, 360});
    Steps(10);
    EXPECT_FLOAT_EQ(FreeView().x, x0) << "exactly at 80 % nothing scrolls";
    // The limit is at pixel 1024 and is exclusive: two pixels beyond it the view must move.
    Input::MovePointer({0.8f * 1280 + 2, 360});
    Steps(10);
    EXPECT_GT(FreeView().x, x0 + 0.5f);
    Release();
}

// A plank 0.3 thick is a finger's width to the finger: its pick box grows to a
// finger on its short side (a press on the ground just under it takes it), its
// body stays as thin; where two widened boxes overlap, a press on either
// piece's own body takes that piece.
TEST_F(LevelCamera, AThinPieceIsTakenAFingerWideAndOverlappingTargetsGoToTheBodyUnderThePress) {
    Load("Track");
    Build();
    DragableItem& low = Piece("Zone/1");  // a 3-unit plank at x = 20
    DragableItem& high = Piece("Zone/0");
    const Vector3 at = low.transform()->position();
    LookAt(at.x);
    const float finger = BuildingFrame::FingerAt(Distance(), *Camera::main());
    ASSERT_GT(finger / 2, 1.f) << "this view makes a finger wider than the plank's own pick box (1 unit)";
    // The box's front face, a unit under the plank's middle: the authored box ends half a unit under it.
    const Vector3 s = Camera::main()->WorldToScreenPoint({at.x, at.y - 1, -0.8f});
    Press({s.x, s.y}, 2);
    EXPECT_TRUE(low.Drag) << "a press a unit under the plank takes it";
    EXPECT_NEAR(low.GetComponent<Collider2D>()->bounds().size().y, 0.3f, 1e-3f) << "the body stays 0.3 thick";
    Release(2);
    ASSERT_FALSE(low.Drag);

    // The other plank laid a unit above it: each lies inside the other's widened box.
    high._rb->SetPosition({at.x, at.y + 1});
    Steps(1);
    const Vector3 h = high.transform()->position();
    for (DragableItem* piece : {&high, &low, &high}) {
        const Vector3 p = piece->transform()->position();
        Press(ScreenOf({p.x, p.y}), 2);
        EXPECT_TRUE(piece->Drag) << ObjectPath(piece->gameObject()) << " pressed on its body";
        EXPECT_FALSE((piece == &low ? high : low).Drag);
        Release(2);
        // Let go where it was taken, each lies where it lay.
        piece->_rb->SetPosition({p.x, p.y});
        Steps(1);
    }
    EXPECT_NEAR(high.transform()->position().y, h.y, 0.2f);
}

TEST_F(LevelCamera, ThePieceUnderThePointerHighlightsBeforeItIsPicked) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");
    GameObject* rim = piece.GetComponent<PieceOutline>()->rim.get();
    const Vector3 at = piece.transform()->position();
    // The pointer hovers without a press, so the rim must not depend on a pick.
    PointAt({at.x, at.y});
    Steps(2);
    EXPECT_TRUE(rim->activeSelf());
    PointAt({at.x + 6, at.y + 6});
    Steps(2);
    EXPECT_FALSE(rim->activeSelf());
}

// On an AZERTY keyboard: the key in Q's place is printed A, the one in W's place Z.
TEST_F(LevelCamera, TurningKeysGoByPlaceAndUndoByItsLetter) {
    Load("Track");
    Build();
    DragableItem& piece = Piece("Zone/1");
    const Vector3 at = piece.transform()->position();
    LookAt(at.x + 2);
    Press(ScreenOf({at.x, at.y}), 2);
    for (int i = 1; i <= 10; ++i) {
        PointAt({at.x + 0.2f * i, at.y + 0.2f * i});
        Steps(1);
    }
    Release(2);
    Steps(5);
    const float angle = piece.transform()->eulerAngles().z;
    auto tap = [this](KeyCode place, KeyCode letter) {
        Input::PressKey(place, letter);
        Steps(1);
        Input::ReleaseKey(place);
        Steps(10);
    };
    tap(KeyCode::Q, KeyCode::A);  // in Q's place: turns, whatever it is printed
    EXPECT_NEAR(GameManager::Clamp0360(piece.transform()->eulerAngles().z - angle), 15, 0.5f);

    Input::PressKey(KeyCode::LeftControl);
    Steps(1);
    tap(KeyCode::Z, KeyCode::W);  // Ctrl and the key in Z's place, printed W: no undo
    EXPECT_NEAR(GameManager::Clamp0360(piece.transform()->eulerAngles().z - angle), 15, 0.5f);
    tap(KeyCode::W, KeyCode::Z);  // Ctrl and the key printed Z
    Input::ReleaseKey(KeyCode::LeftControl);
    Steps(1);
    EXPECT_NEAR(GameManager::Clamp0360(piece.transform()->eulerAngles().z - angle), 0, 0.5f) << "the turn undone";
}
