#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
class CameraTest : public EngineTest {
protected:
    // The base set-up runs first; the size is set after it, so that it is the one in force when
    // the test begins.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
    }
    // Takes the rotation and the field of view in degrees, the latter measured vertically. The
    // width of the view follows from the screen's shape.
    Camera* MakeCamera(Vector3 position, Vector3 euler = {}, float fov = 60) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
};

// Camera at z = -10 looking along +z, 60 degrees vertical on a 1280 x 720 screen:
// the half-height at distance d is d * tan(30 deg), the half-width that times 16/9.
TEST_F(CameraTest, KnownCameraGivesPinnedScreenPositions) {
    Camera* c = MakeCamera({0, 0, -10});
    // At depth 10 the half-height is 5.7735, so one unit is 360 / 5.7735 = 62.354 pixels and x = 1
    // lands at 702.354. At depth 15 one unit is 41.569 pixels, which puts x = 2 at 723.138 and y =
    // -1 at 318.431.
    const struct {
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 0}, {640, 360, 10}},
        {{1, 0, 0}, {702.35383f, 360, 10}},
        {{0, 1, 0}, {640, 422.35383f, 10}},
        {{2, -1, 5}, {723.13844f, 318.43078f, 15}},
        {{-10.264005f, -5.7735027f, 0}, {0, 0, 10}},  // the lower-left corner of the view at the origin plane
        {{10.264005f, 5.7735027f, 0}, {1280, 720, 10}},
    };
    for (const auto& k : cases) {
        ExpectNear(c->WorldToScreenPoint(k.world), k.screen, 1e-3f, "world to screen");
        ExpectNear(c->ScreenToWorldPoint(k.screen), k.world, 1e-4f, "screen to world");
    }
    // The same point as above, divided by the screen's width: 702.35383 / 1280 = 0.548714.
    ExpectNear(c->WorldToViewportPoint({1, 0, 0}), {0.54871393f, 0.5f, 10}, 1e-6f, "world to viewport");
    ExpectNear(c->ScreenToViewportPoint({320, 540, 4}), {0.25f, 0.75f, 4}, 1e-6f, "screen to viewport");
    ExpectNear(c->ViewportToScreenPoint({0.25f, 0.75f, 4}), {320, 540, 4}, 1e-4f, "viewport to screen");
    // A depth of 3 is counted from the camera at z = -10, which gives z = -7.
    ExpectNear(c->ViewportToWorldPoint({0.5f, 0.5f, 3}), {0, 0, -7}, 1e-5f, "viewport to world");
    EXPECT_FLOAT_EQ(c->aspect(), 16.f / 9.f);
}

TEST_F(CameraTest, ConversionsRoundTripForMovedAndTurnedCameras) {
    const struct {
        Vector3 position, euler;
        float fov;
    } cameras[] = {{{3, 4, -20}, {0, 0, 0}, 45}, {{-2, 1, 5}, {10, 30, 0}, 60}, {{0, 0, 0}, {-20, 200, 15}, 90}};
    const Vector3 screens[] = {{0, 0, 0.3f}, {640, 360, 10}, {1279, 719, 1000}, {17.5f, 600.25f, 42}, {900, 3, 7}};
    for (const auto& k : cameras) {
        Camera* c = MakeCamera(k.position, k.euler, k.fov);
        for (Vector3 s : screens) {
            const Vector3 world = c->ScreenToWorldPoint(s);
            // Rounding errors grow with the coordinates, so the tolerance grows with depth: 0.002
            // pixels up to depth 10, and 0.2 at depth 1000.
            ExpectNear(c->WorldToScreenPoint(world), s, 2e-3f * std::max(1.f, s.z / 10), "screen round trip");
            // The depth is the distance along the view direction, not to the point.
            EXPECT_NEAR(Vector3::Dot(world - k.position, c->transform()->forward()), s.z, 1e-3f * std::max(1.f, s.z));
            ExpectNear(c->ViewportToScreenPoint(c->ScreenToViewportPoint(s)), s, 1e-3f, "viewport round trip");
        }
        Object::DestroyImmediate(c->gameObject());
    }
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsForward) {
    Camera* c = MakeCamera({1, 2, 3}, {0, 90, 0});
    // Turned 90 degrees about y, forward is +x: a point 10 ahead sits mid-screen at depth 10.
    ExpectNear(c->WorldToScreenPoint({11, 2, 3}), {640, 360, 10}, 1e-3f, "ahead");
    // Behind the camera the depth is negative.
    EXPECT_LT(c->WorldToScreenPoint({-9, 2, 3}).z, 0);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndRunsThroughThePixel) {
    Camera* c = MakeCamera({0, 0, -10});
    c->nearClipPlane = 0.5f;
    const Ray centre = c->ScreenPointToRay({640, 360, 0});
    // Half a unit in front of the camera at z = -10: the ray begins on the near plane, not at the
    // camera itself.
    ExpectNear(centre.origin, {0, 0, -9.5f}, 1e-5f, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-6f, "direction");
    const Ray corner = c->ScreenPointToRay({1280, 0, 0});
    // A second point under the same pixel but deeper. The line from the ray's origin to it must
    // run the way the ray does.
    const Vector3 far = c->ScreenToWorldPoint({1280, 0, 25});
    const Vector3 towards = (far - corner.origin).normalized();
    ExpectNear(corner.direction, towards, 1e-5f, "through the pixel");
    EXPECT_NEAR(corner.direction.magnitude(), 1, 1e-6f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({});
    Camera* second = MakeCamera({});
    // With no tag set on either, the camera created first is chosen.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    // The tag does not help a disabled camera, so the choice falls back to the first one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // A camera on an inactive object does not count either, and the second is still disabled, so
    // none is left.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenSizeComesFromTheSettingWithoutAWindow) {
    Camera* c = MakeCamera({0, 0, -10});
    Screen::SetSize(800, 600);
    EXPECT_EQ(c->pixelWidth(), 800);
    EXPECT_EQ(c->pixelHeight(), 600);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {400, 300, 10}, 1e-4f, "centre of a 800 x 600 screen");
    Screen::SetSize(1280, 720);
}

// With minAspect 16:9, the corners of the 16:9 view at the origin plane stay on
// the side edges of a 4:3 or 800 x 600 screen (it shows more above and below),
// while a wider screen keeps the vertical view; the drawn projection agrees.
TEST_F(CameraTest, MinAspectKeepsTheWidthOnNarrowerScreens) {
    Camera* c = MakeCamera({0, 0, -10});
    c->minAspect = 16.f / 9.f;
    const float halfWidth = 10.264005f, halfHeight = 5.7735027f;  // the 16:9 view at distance 10, 60 degrees
    const struct {
        int w, h;
        Vector3 world, screen;
    } cases[] = {
        {1024, 768, {halfWidth, 0, 0}, {1024, 384, 10}},
        {800, 600, {-halfWidth, 0, 0}, {0, 300, 10}},
        {1024, 768, {0, halfHeight, 0}, {512, 384 + 384 * 0.75f, 10}},
        {2340, 1080, {0, halfHeight, 0}, {1170, 1080, 10}},
        {1280, 720, {halfWidth, halfHeight, 0}, {1280, 720, 10}},
    };
    for (const auto& k : cases) {
        Screen::SetSize(k.w, k.h);
        const std::string where = std::to_string(k.w) + "x" + std::to_string(k.h);
        ExpectNear(c->WorldToScreenPoint(k.world), k.screen, 1e-2f, where);
        ExpectNear(c->ScreenToWorldPoint(k.screen), k.world, 1e-3f, where + ", back");
        const Vector3 ndc = (c->projectionMatrix() * c->worldToCameraMatrix()).MultiplyPoint(k.world);
        EXPECT_NEAR((ndc.x + 1) / 2 * k.w, k.screen.x, 1e-2f) << where << ", drawn";
        EXPECT_NEAR((ndc.y + 1) / 2 * k.h, k.screen.y, 1e-2f) << where << ", drawn";
    }
    Screen::SetSize(1280, 720);
}
}  // namespace
