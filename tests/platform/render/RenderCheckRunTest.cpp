#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "ProcessRun.h"
#include "RenderFixture.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"

namespace {
// The game drawing the check scene off-screen and writing its last frame.
class RenderCheckRun : public RenderTest {
protected:
    // The scene's view: the virtual camera follows the tractor at (-1, 0, -0.5)
    // from (1, 2.5, -14) away, with a 50 degree lens.
    Camera* SceneCamera() {
        GameObject* go = GameObject::Create("Same View");
        go->transform()->SetPosition({0, 2.5f, -14.5f});
        Camera* c = go->AddComponent<Camera>();
        c->fieldOfView = 50;
        return c;
    }
};

bool IsConfetti(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 0.35f && !(c.b > c.r && c.b > c.g && c.r > 0.5f);  // saturated, and not the sky
}

TEST_F(RenderCheckRun, ScreenshotShowsMeshesSpriteLabelAndConfetti) {
    const std::string file = (scratch / "check.png").string();
    // The game opens a GL window too: the same sanitizer setting as this program's (SanitizerOptions.cpp).
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer =
        std::string("ASAN_OPTIONS=intercept_tls_get_addr=0") + (inherited && *inherited ? std::string(":") + inherited : "");
    const ProcessResult r = RunProcess({"env", sanitizer, HAYRIDE_GAME_EXE, "--screenshot", file, "--frames", "60",
                                        "--scene", "RenderCheck", "--data-dir", (scratch / "data").string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out + r.err, ::testing::Not(::testing::HasSubstr("drawing is off")));
    std::string error;
    const PixelBuffer shot = Screenshot::LoadPng(file, error);
    ASSERT_EQ(shot.width, 1280) << error;
    ASSERT_EQ(shot.height, 720);

    Camera* view = SceneCamera();
    const auto around = [&](Vector3 world, int half = 6) {
        const Vector3 s = view->WorldToScreenPoint(world);
        return shot.Average(static_cast<int>(s.x) - half, static_cast<int>(s.y) - half, 2 * half, 2 * half);
    };
    const Color sky = shot.Average(0, 700, 40, 20);
    EXPECT_NEAR(sky.b, 0xf2 / 255.f, 0.02f);
    const Color barn = around({-4.5f, 0.5f, 0.5f});
    EXPECT_GT(barn.r, 2 * barn.g) << "the barn is red-brown";
    const Color crate = around({2.6f, -0.25f, -1.1f});
    EXPECT_GT(crate.r, 0.6f);
    EXPECT_GT(crate.g, 0.5f);
    EXPECT_LT(crate.b, 0.3f) << "the crate is yellow";
    const Color pond = around({5.5f, -0.3f, -2.2f});
    EXPECT_GT(pond.b, pond.r + 0.2f) << "the pond shows blue through the glass";
    EXPECT_GT(pond.g, 0.4f) << "lightened by the glass in front of it";
    const Color sun = around({-7, 6, 4}, 10);
    EXPECT_GT(sun.r, 0.8f);
    EXPECT_LT(sun.b, 0.75f) << "the sun sprite is drawn over the sky";
    // The two dark lines of the Cyrillic greeting: dark ink in their block of sky.
    const Vector3 centre = view->WorldToScreenPoint({1, 5.6f, 0});
    int ink = 0;
    for (int y = static_cast<int>(centre.y) - 50; y < centre.y + 50; ++y) {
        for (int x = static_cast<int>(centre.x) - 180; x < centre.x + 180; ++x) {
            const Color c = shot.At(x, y);
            ink += c.r + c.g + c.b < 1.0f;
        }
    }
    EXPECT_GT(ink, 2000) << "dark letters of the label";
    // Between the label and the ground there is only sky, unless the confetti is flying.
    int confetti = 0;
    for (int y = 320; y < 470; y += 2) {
        for (int x = 600; x < 1150; x += 2) confetti += IsConfetti(shot.At(x, y));
    }
    EXPECT_GT(confetti, 100) << "the confetti burst is in the air";
}
}  // namespace
