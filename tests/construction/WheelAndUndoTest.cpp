// The rotation wheel turning the selected piece, undo of moves, and the
// simple 3D draggable object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ConstructionTest.h"
#include "construction/DraggableItem3D.h"
#include "construction/MoveHistory.h"
#include "construction/WheelScroll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class WheelAndUndo : public ConstructionTest {
protected:
    // A wheel in the middle of a 1280 x 720 screen-space canvas.
    WheelScroll& MakeWheel() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(canvas->transform(), false);
        wheel->AddComponent<RectTransform>();
        auto* image = wheel->AddComponent<Image>();
        auto* scroll = wheel->AddComponent<WheelScroll>();
        scroll->Wheel = image;
        Steps(1);  // laid out
        return *scroll;
    }
};

TEST_F(WheelAndUndo, WheelAngleFacesThePointerAndTurnsTheSelectedPiece) {
    Load("Stretch");
    WheelScroll& wheel = MakeWheel();
    DragableItem& b = Piece("Zone/1");
    Level().lastTouchedObject = b.gameObject();
    struct Case {
        bool top;
        Vector2 pointer;  // pixels; the wheel's centre is (640, 360)
        float angle;
    };
    const Case cases[] = {
        {false, {740, 360}, -90}, {false, {640, 460}, 0}, {false, {540, 360}, 90},
        {true, {740, 360}, 90},   {true, {640, 460}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.top ? "upper" : "lower") << " half, " << c.pointer.x << "," << c.pointer.y);
        wheel.BeginDrag(c.top);
        Input::MovePointer(c.pointer);
        Steps(1);
        EXPECT_NEAR(wheel.angle, c.angle, 1e-3f);
        EXPECT_NEAR(wheel.Wheel->transform()->localEulerAngles().z, GameManager::Clamp0360(c.angle), 1e-3f);
        EXPECT_NEAR(GameManager::Clamp0360(b.transform()->eulerAngles().z), GameManager::Clamp0360(c.angle), 1e-2f)
            << "the piece turned to match";
        EXPECT_TRUE(Frozen(Piece("Zone/0"))) << "the level stays locked while a piece turns";
        wheel.EndDrag();
        Steps(1);
    }
    EXPECT_FALSE(wheel.isRotating);
    EXPECT_FALSE(Frozen(Piece("Zone/0"))) << "turned free, the level is released";
}

// The HUD switched away under the finger: the hidden wheel never hears the
// release, so it ends the turn itself, or the level would stay locked for good.
TEST_F(WheelAndUndo, AWheelHiddenDuringATurnEndsItAndFreesTheLevel) {
    Load("Stretch");
    WheelScroll& wheel = MakeWheel();
    Level().lastTouchedObject = Piece("Zone/1").gameObject();
    wheel.BeginDrag(false);
    Input::MovePointer({740, 360});
    Steps(1);
    ASSERT_TRUE(Frozen(Piece("Zone/0"))) << "the level is locked while the piece turns";
    wheel.gameObject()->SetActive(false);
    EXPECT_FALSE(wheel.isRotating);
    Steps(2);
    EXPECT_FALSE(Frozen(Piece("Zone/0"))) << "the turn was checked and the level released";
}

// A turn changes a piece's box: it must keep to what a drag allows, its near
// edge 5 units clear of the reference point and its x within its stretch.
TEST_F(WheelAndUndo, ATurnKeepsToTheRangeADragWould) {
    struct Case {
        float dragTo;      // x the upright plank is dragged to first
        float turnTo;      // then turned to this angle
        float expectX;     // where it lies after the turn
        const char* what;
    };
    const Case cases[] = {
        {2, 0, 6.5f, "upright at the keep-out, laid flat: moved on until its near edge is 5 clear"},
        {9, 0, 9, "well clear: laid flat where it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load("Stretch");
        DragableItem& a = Piece("Zone/0");  // a short plank 3 units long at (12, 3)
        Level().lastTouchedObject = a.gameObject();
        Level().Rotating(90);
        Level().EndRotating();
        Steps(2);
        Hold(a, Pos(a).xy());
        DragTo({c.dragTo, 3});
        Release(a);
        Steps(2);
        Level().Rotating(c.turnTo);
        Level().EndRotating();
        Steps(2);
        EXPECT_NEAR(GameManager::Clamp0360(a.transform()->eulerAngles().z), c.turnTo, 0.01f) << "the turn itself";
        EXPECT_NEAR(Pos(a).x, c.expectX, 0.02f);
        EXPECT_GE(a._col->bounds().min().x, 5 - 0.02f) << "never within 5 units of the reference point";
    }
}

// Out of reach a piece is not handled: it cannot be turned any more than dragged.
TEST_F(WheelAndUndo, APieceOutOfReachIsNotTurned) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    Level().lastTouchedObject = a.gameObject();
    Level().startPoint->SetPosition({10, 0, 0});  // the vehicle has come up to it
    Steps(1);
    ASSERT_FALSE(a.canMove);
    Level().Rotating(40);
    Level().EndRotating();
    Steps(2);
    EXPECT_NEAR(a.transform()->eulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(Pos(a).x, 12, 0.02f);
}

TEST_F(WheelAndUndo, UndoPutsTheLastMovedPieceBackOneMoveAtATime) {
    Load("Stretch");
    Steps(60);
    DragableItem& a = Piece("Zone/0");
    const Vector3 start = Pos(a);
    Hold(a, {start.x, start.y});
    DragTo({16, 4});
    Release(a);
    Steps(5);
    Hold(a, Pos(a).xy());
    DragTo({22, 6});
    Release(a);
    MoveHistory& history = *MoveHistory::Instance;
    ASSERT_EQ(history.count(), 2);
    ASSERT_TRUE(history.Undo());
    EXPECT_NEAR(Pos(a).x, 16, 0.1f) << "back where the second move began";
    EXPECT_TRUE(Frozen(Piece("Zone/1"))) << "checked for conflicts like a turn, the level locked meanwhile";
    Steps(1);
    EXPECT_FALSE(Frozen(Piece("Zone/1")));
    ASSERT_TRUE(history.Undo());
    Steps(1);
    EXPECT_NEAR(Pos(a).x, start.x, 1e-3f) << "and then to the level's start";
    EXPECT_NEAR(Pos(a).y, start.y, 1e-3f);
    EXPECT_FALSE(history.Undo()) << "nothing more to undo";

    Hold(a, Pos(a).xy());
    Release(a);  // a hold that moved nothing
    Hold(a, Pos(a).xy());
    DragTo({18, 5});
    Release(a);
    a.ResetPositionAndRotation();
    EXPECT_EQ(history.count(), 0) << "a restart from the start forgets the moves";
}

// Hours of building: the history holds the newest moves only, and holds that
// moved nothing or pieces since deleted take no room in it.
TEST_F(WheelAndUndo, TheHistoryKeepsTheNewestMovesOnly) {
    Load("Stretch");
    Steps(60);
    DragableItem& a = Piece("Zone/0");
    MoveHistory& history = *MoveHistory::Instance;
    const Vector3 start = Pos(a);
    history.Record(a);
    history.Record(a);
    history.Record(a);
    EXPECT_EQ(history.count(), 1) << "taps that moved nothing";
    DragableItem& b = Piece("Zone/1");
    history.Record(b);
    Object::Destroy(b.gameObject());
    Steps(1);
    a.transform()->SetPosition(start + Vector3{0.5f, 0, 0});
    history.Record(a);
    EXPECT_EQ(history.count(), 2) << "the deleted piece's record is gone";

    const auto at = [&](int i) { return start + Vector3{0.02f * static_cast<float>(i), 0, 0}; };
    const int moves = MoveHistory::kMaxMoves + 20;
    a.transform()->SetPosition(at(0));
    for (int i = 0; i < moves; ++i) {
        history.Record(a);
        a.transform()->SetPosition(at(i + 1));
    }
    EXPECT_EQ(history.count(), MoveHistory::kMaxMoves) << "the oldest moves are forgotten";
    for (int i = 0; i < MoveHistory::kMaxMoves; ++i) {
        ASSERT_TRUE(history.Undo()) << "undo " << i;
        Steps(1);
    }
    EXPECT_NEAR(Pos(a).x, at(moves - MoveHistory::kMaxMoves).x, 1e-3f) << "back as far as the oldest move kept";
    EXPECT_FALSE(history.Undo());
}

// The vehicle comes on after a move: undo never puts the piece nearer to it
// than a drag could, and leaves a piece it can no longer reach where it is.
TEST_F(WheelAndUndo, UndoKeepsThePieceClearOfAVehicleThatHasComeOn) {
    struct Case {
        float vehicleX;     // where the reference point has gone meanwhile
        bool undone;
        const char* what;
    };
    const Case cases[] = {
        {0, true, "the vehicle where it was: back to the start pose"},
        {9, true, "the old place now within 5 units: put back at the keep-out's edge"},
        {21, false, "the piece itself now within reach of the vehicle: it stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load("Stretch");
        Steps(60);
        DragableItem& a = Piece("Zone/0");
        const Vector3 start = Pos(a);
        Hold(a, start.xy());
        DragTo({23, 4});
        Release(a);
        Steps(30);
        const Vector3 moved = Pos(a);
        Level().startPoint->SetPosition({c.vehicleX, 0, 0});
        Steps(1);
        EXPECT_EQ(MoveHistory::Instance->Undo(), c.undone);
        Steps(2);
        if (!c.undone) {
            EXPECT_NEAR(Pos(a).x, moved.x, 0.05f);
            continue;
        }
        const float keepOut = c.vehicleX + 5 + a.distance;
        EXPECT_NEAR(Pos(a).x, std::max(start.x, keepOut), 0.05f);
        EXPECT_GE(Pos(a).x, keepOut - 0.05f) << "never within 5 units of the vehicle";
    }
}

TEST_F(WheelAndUndo, DraggableItem3DFollowsThePointerUntilPlayBegins) {
    Load("Stretch");
    GameObject* box = GameObject::Create("Crate");
    box->transform()->SetPosition({10, 5, -2});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    auto* item = box->AddComponent<DraggableItem3D>();
    Steps(1);
    EXPECT_EQ(box->name, "Crate" + std::to_string(DraggableItem3D::id)) << "named by its start count";
    const Camera& camera = *Camera::main();
    const auto screenOf = [&](Vector3 w) { const Vector3 s = camera.WorldToScreenPoint(w); return Vector2{s.x, s.y}; };
    Input::MovePointer(screenOf({10, 5, -2}));
    Input::PressPointer();
    Steps(1);
    EXPECT_FALSE(item->dragging()) << "a press alone does nothing";
    Input::MovePointer(screenOf({14, 7, -2}));
    Steps(3);
    EXPECT_TRUE(item->dragging());
    EXPECT_NEAR(box->transform()->position().x, 14, 1e-2f);
    EXPECT_NEAR(box->transform()->position().y, 7, 1e-2f);
    EXPECT_NEAR(box->transform()->position().z, -2, 1e-2f) << "in the plane at its own depth";
    Input::ReleasePointer();
    Steps(2);
    EXPECT_FALSE(item->dragging());

    item->EnablePlay();
    Input::PressPointer();
    Steps(1);
    Input::MovePointer(screenOf({18, 7, -2}));
    Steps(3);
    EXPECT_FALSE(item->dragging()) << "dragging is off in play";
    EXPECT_NEAR(box->transform()->position().x, 14, 1e-2f);
    Input::ReleasePointer();
    Steps(1);
    item->ResetPositionAndRotation();
    Input::MovePointer(screenOf({14, 7, -2}));
    Input::PressPointer();
    Steps(1);
    Input::MovePointer(screenOf({12, 6, -2}));
    Steps(3);
    EXPECT_TRUE(item->dragging()) << "and on again after a reset";
    Input::ReleasePointer();
    Steps(1);
}
