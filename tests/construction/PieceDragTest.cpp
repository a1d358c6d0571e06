// A piece held and dragged with the pointer: grab offset, reach, the keep-out
// before the reference point, the checkpoint stretch and the ground floor.
#include <gtest/gtest.h>

#include "ConstructionTest.h"
#include "platform/scene/SceneManager.h"

class PieceDrag : public ConstructionTest {};

TEST_F(PieceDrag, FollowsThePointerWithItsGrabOffset) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");  // a short plank at (12, 3)
    Hold(a, {12.5f, 3.1f});             // taken half a unit right of its middle
    EXPECT_FALSE(a.positionate) << "the first step of the hold clears it";
    EXPECT_EQ(a._rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_TRUE(Frozen(Piece("Zone/1"))) << "the rest of the level stays frozen";
    DragTo({16.5f, 6.1f});
    EXPECT_NEAR(Pos(a).x, 16, 0.02f);
    EXPECT_NEAR(Pos(a).y, 6, 0.02f);
    EXPECT_FALSE(Level().moveBack);
    EXPECT_TRUE(LooksNormal(a));
}

TEST_F(PieceDrag, StopsWithItsNearEdgeFiveUnitsAheadOfTheReference) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    Hold(a, {12, 3});
    DragTo({2, 5});
    // The plank's half width is 1.5: its near edge stops at 0 + 5.
    EXPECT_NEAR(Pos(a).x, 6.5f, 0.02f);
    EXPECT_NEAR(Pos(a).y, 5, 0.02f) << "only x is held back";
    EXPECT_TRUE(Level().moveBack);
    EXPECT_TRUE(Looks(a, a.matYellow)) << "the limit look";
    DragTo({9, 5});
    EXPECT_NEAR(Pos(a).x, 9, 0.02f);
    EXPECT_FALSE(Level().moveBack);
    EXPECT_TRUE(LooksNormal(a)) << "the last look set before the limit was the normal one";
}

TEST_F(PieceDrag, KeepsToItsStretchBetweenTheCheckpoints) {
    Load("Stretch");
    DragableItem& b = Piece("Zone/1");  // starts at 20; the checkpoint ahead is at 30
    Hold(b, {20, 3});
    DragTo({45, 3});
    EXPECT_NEAR(Pos(b).x, 26, 0.02f) << "4 units before the checkpoint";
    DragableItem& c = Piece("Zone/2");  // starts at 40, behind it the checkpoint at 30
    b.Drag = false;
    Hold(c, {40, 0.5f});
    DragTo({20, 3});
    EXPECT_NEAR(Pos(c).x, 34, 0.02f) << "4 units past the checkpoint behind it";
    DragTo({80, 3});
    EXPECT_NEAR(Pos(c).x, 55, 0.02f) << "no checkpoint ahead: 5 units before the end marker";
}

TEST_F(PieceDrag, RangeComesFromTheCheckpointsAroundTheStartPosition) {
    struct Case {
        float startX;
        float min, max;
    };
    // Checkpoints at 10 and 30 (the fixture's one plus one more); start at 0, end at 60.
    const Case cases[] = {
        {5, 5, 6},      // none behind: start + 5
        {10, 5, 26},    // a checkpoint at exactly the start x bounds neither end
        {20, 14, 26},
        {45, 34, 55},   // none ahead: end - 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        Load("Stretch");
        GameObject* extra = GameObject::Create("Check1");
        extra->transform()->SetParent(Find("Checkpoints")->transform());
        extra->transform()->SetSiblingIndex(0);
        extra->transform()->SetPosition({10, 2.5f, 0});
        GameObject* piece = Object::Instantiate(SceneManager::LoadPrefab("Construction/Block"), Find("Zone")->transform());
        piece->transform()->SetPosition({c.startX, 3, 0});
        Steps(1);
        const DragableItem& p = *piece->GetComponent<DragableItem>();
        EXPECT_FLOAT_EQ(Field<float>(p, "minChekcpointXPos"), c.min);
        EXPECT_FLOAT_EQ(Field<float>(p, "maxCheckpointXPos"), c.max);
        engine->UnloadAllScenes();
    }
}

TEST_F(PieceDrag, TheStretchWinsOverTheKeepOut) {
    Load("Stretch");
    Find("Start")->transform()->SetPosition({20, 0, 0});  // as if the vehicle had come this far
    DragableItem& b = Piece("Zone/1");
    b.transform()->SetPosition({25.8f, 3, 0});  // its near edge 1.3 past 20 + 3: still in reach
    Steps(1);
    ASSERT_TRUE(b.canMove);
    Hold(b, {25.8f, 3});
    DragTo({25.8f, 4});
    // The keep-out wants x >= 20 + 5 + 1.5, the stretch ends at 26: the stretch holds.
    EXPECT_NEAR(Pos(b).x, 26, 0.02f);
    EXPECT_TRUE(Looks(b, b.matYellow));
    EXPECT_TRUE(Level().moveBack);
}

TEST_F(PieceDrag, ReachEndsThreeUnitsAheadOfTheReference) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    struct Case {
        float x;  // the plank's middle; its near edge lies 1.5 before
        bool canMove;
    };
    const Case cases[] = {{4.5f, false}, {4.52f, true}, {1, false}, {-5, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        a.transform()->SetPosition({c.x, 3, 0});
        Steps(1);
        EXPECT_EQ(a.canMove, c.canMove);
    }
    a.transform()->SetPosition({4.4f, 3, 0});
    Steps(1);
    Hold(a, {4.4f, 3});
    DragTo({12, 3}, 10);
    EXPECT_NEAR(Pos(a).x, 4.4f, 1e-3f) << "a hold out of reach moves nothing";
    EXPECT_TRUE(a.positionate) << "and is not taken by the piece";
}

TEST_F(PieceDrag, TouchingGroundItCannotBePushedLower) {
    Load("Stretch");
    DragableItem& c = Piece("Zone/2");  // a block resting on the ground at (40, 0.5)
    Level().lastTouchedObject = c.gameObject();
    Level().Rotating(30);  // turned into the ground: in conflict, ground among what it crosses
    Steps(1);
    ASSERT_TRUE(c.overlaping);
    Hold(c, {40, 0.5f});
    DragTo({42, -3}, 10);
    EXPECT_GE(Pos(c).y, 0.5f - 1e-3f) << "held at the height it had while it touches ground";
    DragTo({42, 4});
    EXPECT_NEAR(Pos(c).y, 4, 0.05f) << "lifting is free";
    EXPECT_FALSE(c.overlaping);
    EXPECT_TRUE(LooksNormal(c));
}
