// Letting go of a piece, conflicts with other pieces and the ground, trigger
// zones that are no conflict, rotations, settling and restarts.
#include <gtest/gtest.h>

#include "ConstructionTest.h"

class PieceConflict : public ConstructionTest {};

TEST_F(PieceConflict, PlayStartsWithEveryPieceFreeSolidAndUnderGravity) {
    Load("Stretch");
    for (const char* path : {"Zone/0", "Zone/1", "Zone/2"}) {
        SCOPED_TRACE(path);
        const DragableItem& p = Piece(path);
        EXPECT_EQ(p._rb->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_EQ(p._rb->constraints(), RigidbodyConstraints2D::None);
        EXPECT_FALSE(p._col->isTrigger());
        EXPECT_EQ(p._rb->gravityScale(), 1);
        EXPECT_EQ(p.gameObject()->layer, p.layerConstruccion);
    }
    Steps(100);
    EXPECT_NEAR(Pos(Piece("Zone/0")).y, 0.15f, 0.02f) << "fell onto the ground once the settling drag was gone";
}

TEST_F(PieceConflict, DropInTheOpenFreesEverything) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    Steps(60);
    Hold(a, {12, 0.15f});
    DragTo({16, 5});
    Release(a);
    for (const char* path : {"Zone/0", "Zone/1", "Zone/2"}) {
        EXPECT_EQ(Piece(path)._rb->constraints(), RigidbodyConstraints2D::None) << path;
    }
    EXPECT_FALSE(a.overlaping);
    EXPECT_TRUE(a.decreaseLinearDrag());
    EXPECT_FLOAT_EQ(a._rb->drag(), 10000 - 600) << "the settling drag began with the release";
    Steps(16);
    EXPECT_FLOAT_EQ(a._rb->drag(), 0) << "10000 falls by 600 a step: gone after 17 steps";
    EXPECT_FLOAT_EQ(a._rb->angularDrag(), 0);
    Steps(100);
    EXPECT_NEAR(Pos(a).y, 0.15f, 0.02f) << "and then it falls";
}

TEST_F(PieceConflict, DroppedIntoAnotherPieceBothStayFrozenUntilDraggedFree) {
    Load("Stretch");
    Steps(60);  // everything at rest on the ground
    DragableItem& a = Piece("Zone/0");
    DragableItem& b = Piece("Zone/1");  // lies at (20, 0.15)
    Hold(a, {12, 0.15f});
    DragTo({12, 2}, 10);
    DragTo({20, 0.3f}, 10);  // straight into b
    ASSERT_TRUE(a.overlaping) << "the held piece crossed the other";
    EXPECT_TRUE(Looks(a, a.matRed));
    Release(a);
    EXPECT_TRUE(Frozen(a));
    EXPECT_TRUE(Frozen(b));
    EXPECT_TRUE(Looks(a, a.matRed)) << "a conflict keeps its tint";
    Steps(30);
    EXPECT_TRUE(Frozen(a) && Frozen(b)) << "nothing times out";

    Hold(a, {20, 0.3f});
    DragTo({14, 4});
    EXPECT_FALSE(a.overlaping);
    EXPECT_TRUE(LooksNormal(a));
    Release(a);
    EXPECT_FALSE(Frozen(a));
    EXPECT_FALSE(Frozen(b));
}

TEST_F(PieceConflict, ATriggerZoneOrRestingContactIsNoConflict) {
    Load("Stretch");
    Steps(60);
    DragableItem& c = Piece("Zone/2");  // the block at rest on the ground
    c.transform()->SetPosition({30, 0.5f, 0});  // inside the checkpoint's trigger zone
    Steps(1);
    EXPECT_FALSE(c.CheckOverlap()) << "the checkpoint zone and the ground it lies on";
    Level().lastTouchedObject = c.gameObject();
    Level().EndRotating();
    Steps(1);
    EXPECT_FALSE(c.overlaping);
    EXPECT_FALSE(c._col->isTrigger());
    EXPECT_FALSE(Frozen(c)) << "the level was freed again";
}

TEST_F(PieceConflict, ARotationIntoAnotherPieceLocksTheLevelUntilTurnedFree) {
    Load("Stretch");
    Steps(60);
    DragableItem& a = Piece("Zone/0");
    DragableItem& c = Piece("Zone/2");
    a.transform()->SetPosition({39.5f, 1.2f, 0});  // lying just above the block
    a._rb->SetVelocity({});
    Steps(1);
    Level().lastTouchedObject = a.gameObject();
    Level().Rotating(-30);  // its right end swings down into the block
    EXPECT_TRUE(Frozen(a) && Frozen(c));
    Steps(2);
    EXPECT_TRUE(a.overlaping);
    EXPECT_TRUE(a._col->isTrigger()) << "a piece in conflict after a rotation pushes nothing";
    EXPECT_TRUE(Looks(a, a.matRed));
    EXPECT_TRUE(Frozen(a) && Frozen(c));
    Level().UnclokAll();
    EXPECT_TRUE(Frozen(c)) << "nobody frees the level while a piece is in conflict";

    Level().Rotating(0);
    Level().EndRotating();
    Steps(2);
    EXPECT_FALSE(a.overlaping);
    EXPECT_FALSE(a._col->isTrigger());
    EXPECT_TRUE(LooksNormal(a));
    EXPECT_FALSE(Frozen(a) || Frozen(c));
}

// A held piece belongs to the hold: turned free while held, the level may be freed,
// but the piece stays a ghost the drag moves, never a solid body that others push
// around (a held piece so turned was pushed out of the range it may be placed in).
TEST_F(PieceConflict, AHeldPieceTurnedFreeStaysAGhostTheDragMoves) {
    Load("Stretch");
    Steps(60);
    DragableItem& a = Piece("Zone/0");
    DragableItem& b = Piece("Zone/1");  // lies at (20, 0.15)
    const Vector3 bAt = Pos(b);
    Hold(a, {12, 0.15f});
    DragTo({14, 3}, 10);
    Level().lastTouchedObject = a.gameObject();
    Level().Rotating(20);
    Level().EndRotating();
    Steps(2);
    ASSERT_TRUE(a.Drag);
    EXPECT_TRUE(a._col->isTrigger()) << "still a ghost while held";
    EXPECT_EQ(a._rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
    DragTo({20, 0.4f}, 20);  // through the other piece
    EXPECT_TRUE(a.overlaping);
    EXPECT_NEAR(Pos(a).x, 20, 0.05f) << "where the drag took it";
    EXPECT_NEAR(Pos(b).x, bAt.x, 1e-3f) << "a ghost pushes nothing";
    EXPECT_NEAR(Pos(b).y, bAt.y, 1e-3f);
}

TEST_F(PieceConflict, RestartsPutPiecesBackAtRestAndFreeOfConflict) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    const Vector3 start = Pos(a);
    Steps(60);
    Hold(a, {12, 0.15f});
    DragTo({16, 5});
    Release(a);
    a.transform()->SetEulerAngles({0, 0, 40});
    a.overlaping = true;
    a.ResetPositionAndRotationByPos(99);
    EXPECT_FALSE(a.overlaping);
    EXPECT_NEAR(Pos(a).x, 16, 0.05f) << "stays where it is, whatever x it is given";
    a.ResetPositionAndRotation();
    Steps(1);
    EXPECT_NEAR(Pos(a).x, start.x, 1e-3f);
    EXPECT_NEAR(Pos(a).y, start.y, 0.02f);
    EXPECT_NEAR(a.transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(a.canMove);
}

// A wedge ("Zone/1") against the face of a step (the ground rises at x = 30):
// its upright side is 1.5 right of its body; a plank ("Zone/0") lies before it.
TEST_F(PieceConflict, LetGoPressedIntoAFaceIsContactButDeeperIsAConflict) {
    struct Case {
        float into;  // how far the upright side was let go inside the step's face
        bool conflict;
    };
    for (const Case c : {Case{0.05f, false}, Case{0.14f, false}, Case{0.4f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.into << " inside the face");
        Load("Step");
        Steps(60);
        DragableItem& w = Piece("Zone/1");
        Hold(w, Pos(w).xy());
        DragTo({28.5f + c.into, 0.52f});
        ASSERT_NEAR(Pos(w).x + 1.5f - 30, c.into, 0.01f);
        Release(w);
        EXPECT_EQ(w.overlaping, c.conflict);
        EXPECT_EQ(Frozen(Piece("Zone/0")), c.conflict) << "the level is locked only by a conflict";
        EXPECT_EQ(Looks(w, w.matRed), c.conflict);
        if (!c.conflict) {
            Steps(60);
            EXPECT_LT(Pos(w).x + 1.5f, 30.02f) << "once solid it is pushed out of the face";
            EXPECT_FALSE(w.overlaping);
        }
    }
}

TEST_F(PieceConflict, TurningAPiecePressedIntoTheGroundAtRestIsNoConflict) {
    Load("Step");
    Steps(60);
    DragableItem& w = Piece("Zone/1");
    // Shoved 0.3 into the face while the level was locked around it, as the vehicle can.
    Level().LockAll();
    w.transform()->SetPosition({28.8f, 0.52f, 0});
    Level().lastTouchedObject = w.gameObject();
    Level().Rotating(0);  // a press on the wheel, or a turn back to where it lay
    Steps(2);
    EXPECT_FALSE(w.overlaping);
    Level().EndRotating();
    Steps(2);
    EXPECT_FALSE(w.overlaping);
    EXPECT_TRUE(LooksNormal(w));
    EXPECT_FALSE(Frozen(w) || Frozen(Piece("Zone/0"))) << "nothing stays locked";

    // The same piece picked up and let go that deep in the face is the player's doing.
    Steps(60);
    Hold(w, Pos(w).xy());
    DragTo({28.8f, 0.52f});
    Release(w);
    EXPECT_TRUE(w.overlaping);
    EXPECT_TRUE(Frozen(Piece("Zone/0")));
}
