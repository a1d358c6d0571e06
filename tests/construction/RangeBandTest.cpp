// The band that shows a held piece where it may go, and the rim of a piece
// in conflict.
#include <gtest/gtest.h>

#include "ConstructionTest.h"
#include "construction/PieceOutline.h"
#include "construction/RangeBand.h"

// Checks the band and the rim against pieces of the fixture level: the base class loads, holds and
// drags, and the tests read which scene objects are active and where they lie. The band is put
// together by hand, while the rim comes with the piece. A step runs after each change before
// anything is checked.
class RangeBandTest : public ConstructionTest {
protected:
    RangeBand& MakeBand() {
        GameObject* root = GameObject::Create("Band");
        GameObject* allowed = GameObject::Create("Allowed");
        GameObject* keepOut = GameObject::Create("KeepOut");
        allowed->transform()->SetParent(root->transform());
        keepOut->transform()->SetParent(root->transform());
        // No frame runs between adding the component and filling its two transforms, so the
        // caller's first step finds both set.
        auto* band = root->AddComponent<RangeBand>();
        band->band = allowed->transform();
        band->keepOut = keepOut->transform();
        return *band;
    }
};

TEST_F(RangeBandTest, ShowsWhereTheHeldPieceMayGoAndHidesAfterwards) {
    Load("Stretch");
    RangeBand& band = MakeBand();
    Steps(1);
    EXPECT_FALSE(band.band->gameObject()->activeSelf()) << "nothing held";
    DragableItem& b = Piece("Zone/1");  // a plank from x = 20: stretch [5, 26]
    // Hold does not select the piece, so the test does it.
    Level().lastTouchedObject = b.gameObject();
    Hold(b, {20, 3});
    DragTo({20, 5}, 5);
    ASSERT_TRUE(band.band->gameObject()->activeSelf());
    // The body's x may go from 0 + 5 + 1.5 to 26; the plank reaches 1.5 beyond each.
    const Vector3 at = band.band->position();
    const Vector3 size = band.band->localScale();
    EXPECT_NEAR(at.x - size.x / 2, 5, 0.05f);
    EXPECT_NEAR(at.x + size.x / 2, 27.5f, 0.05f);
    EXPECT_NEAR(at.y, 5, 0.05f) << "at the held piece's height";
    // Only the centre is checked: a strip from 0 to 5 has its middle at 2.5.
    EXPECT_NEAR(band.keepOut->position().x, 2.5f, 1e-3f) << "the 5 units ahead of the start";
    b.Drag = false;
    Steps(1);
    EXPECT_FALSE(band.band->gameObject()->activeSelf());
    EXPECT_FALSE(band.keepOut->gameObject()->activeSelf());
}

TEST_F(RangeBandTest, APieceInConflictShowsItsRim) {
    Load("Stretch");
    DragableItem& a = Piece("Zone/0");
    const PieceOutline& outline = *a.GetComponent<PieceOutline>();
    EXPECT_FALSE(outline.rim->activeSelf());
    // Only the look is changed and no overlap is staged, so the rim has to follow the look.
    a.SetMatRed();
    Steps(1);
    EXPECT_TRUE(outline.rim->activeSelf()) << "a conflict never shows by colour alone";
    a.SetMatNormal();
    Steps(1);
    EXPECT_FALSE(outline.rim->activeSelf());
}
