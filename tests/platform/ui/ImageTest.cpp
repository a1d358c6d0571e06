// Pictures: linear and radial fills, and taking the picture's own size.
#include "UiTest.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {
// Adds up half the cross product of two sides for each three vertices. The absolute value makes
// the winding irrelevant, overlapping triangles count twice, and an empty list gives 0.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}
}  // namespace

class Images : public UiTest {
protected:
    // The gauge has no canvas or parent, so its rectangle comes from sizeDelta alone and lies
    // around its pivot, from -50 to 50 both ways.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* obj = GameObject::Create("Gauge");
        rect = obj->AddComponent<RectTransform>();
        rect->sizeDelta = {100, 100};
        image = obj->AddComponent<Image>();
        image->imageType = ImageType::Filled;
    }
    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(Images, ALinearFillShowsTheShareFromItsOriginEdge) {
    rect->sizeDelta = {400, 100};
    image->fillAmount = 0.25f;
    image->fillOrigin = 1;  // from the right
    Rect local;
    Vector2 uvLow, uvHigh;
    ASSERT_TRUE(image->VisibleRect(local, uvLow, uvHigh));
    // The 400 wide rectangle runs from -200 to 200. A quarter of it is 100 wide and, taken from
    // the right, starts at x 100, where the picture's u is 0.75.
    EXPECT_EQ(local, (Rect{100, -50, 100, 100}));
    EXPECT_EQ(uvLow, (Vector2{0.75f, 0}));
    EXPECT_EQ(uvHigh, (Vector2{1, 1}));

    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 0;  // from the bottom
    image->fillAmount = 0.6f;
    ASSERT_TRUE(image->VisibleRect(local, uvLow, uvHigh));
    // 0.6 of the height of 100, growing up from the bottom edge at -50.
    EXPECT_FLOAT_EQ(local.height, 60);
    EXPECT_FLOAT_EQ(local.y, -50);
    EXPECT_FLOAT_EQ(uvHigh.y, 0.6f);

    image->fillAmount = 0;
    EXPECT_FALSE(image->VisibleRect(local, uvLow, uvHigh)) << "an empty gauge draws nothing";
    image->fillAmount = 7;
    ASSERT_TRUE(image->VisibleRect(local, uvLow, uvHigh));
    EXPECT_FLOAT_EQ(local.height, 100) << "the share is kept to 0..1";
}

TEST_F(Images, ARadialFillSweepsItsShareOfTheSquare) {
    image->fillMethod = FillMethod::Radial360;
    for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.75f, 1.f}) {
        image->fillAmount = amount;
        // The square is 100x100, so an eighth must cover 1250. Gaps or overlaps between the
        // triangles would show in the sum.
        EXPECT_NEAR(Area(image->RadialGeometry()), amount * 10000, 0.5f) << amount;
    }
    image->fillAmount = 0.25f;
    image->fillOrigin = 2;  // from the top, clockwise: the top-right quarter
    for (const UiVertex& v : image->RadialGeometry()) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
        // u follows the place in the whole square, not in the visible part: x 0 is always 0.5,
        // however much is filled.
        EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-5f) << "the picture is not distorted";
    }
    image->fillClockwise = false;  // the top-left quarter
    for (const UiVertex& v : image->RadialGeometry()) EXPECT_LE(v.position.x, 1e-3f);
}

TEST_F(Images, SetNativeSizeTakesThePicturesPixelSize) {
    image->sprite = Sprite::Load("Pictures/Bar");
    // Stops the test here, since the size below would have no picture to come from.
    ASSERT_NE(image->sprite, nullptr);
    // Starts from a rectangle stretched over its parent. While the anchors lie apart, sizeDelta is
    // added to the parent's share, so they must meet before 40x20 can be the size itself.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    image->SetNativeSize();
    EXPECT_EQ(rect->anchorMax, rect->anchorMin) << "it no longer stretches with its parent";
    EXPECT_EQ(rect->sizeDelta, (Vector2{40, 20}));
}
