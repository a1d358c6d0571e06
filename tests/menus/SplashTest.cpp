// The splash scene: its jingle, the menu loaded behind it that comes in one
// frame after the load has reached 0.9, never before, and the bar that fills
// with the load as the menu is read.
#include "menus/MenuFixture.h"

#include <algorithm>
#include <vector>

#include "menus/SplashManager.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/ui/Image.h"

namespace {

class Splash : public MenuFixture {};

TEST_F(Splash, TheMenuComesInOneFrameAfterTheLoadHasReachedNinetyPercent) {
    engine->LoadSceneNow(SceneManager::SceneFile("Splash"), "Splash", 0);
    SplashManager* splash = GameObject::FindObjectOfType<SplashManager>();
    ASSERT_NE(splash, nullptr);
    Frames(1);
    EXPECT_TRUE(Logged("AA")) << "the jingle plays as the splash starts";
    while (!splash->loading() && Time::frameCount() < 200) Frames(1);
    ASSERT_TRUE(splash->loading());
    std::shared_ptr<AsyncOperation> load = splash->loading();
    int framesAtNinety = 0;
    while (Scene() == "Splash" && Time::frameCount() < 400) {
        const float before = load->progress();
        Frames(1);
        if (Scene() != "Splash") {
            EXPECT_GE(before, 0.9f) << "never before 0.9";
            break;
        }
        if (load->progress() >= 0.9f) ++framesAtNinety;
        EXPECT_LT(framesAtNinety, 4);
        EXPECT_FALSE(load->isDone());
    }
    EXPECT_EQ(Scene(), "MenuPrincipal");
    EXPECT_TRUE(load->isDone());
    // The load reads the scene a part at the end of each frame and reaches 0.9 at the end
    // of one; the loader sees it in the next, waits that one whole frame, then lets the
    // menu in at the end of the frame after.
    EXPECT_EQ(framesAtNinety, 2);
}

TEST_F(Splash, TheBarFillsWithTheLoadsProgressOverSeveralFrames) {
    engine->LoadSceneNow(SceneManager::SceneFile("Splash"), "Splash", 0);
    SplashManager* splash = GameObject::FindObjectOfType<SplashManager>();
    ASSERT_NE(splash, nullptr);
    Image* bar = splash->progressBar.get();
    ASSERT_NE(bar, nullptr);
    while (!splash->loading() && Time::frameCount() < 200) Frames(1);
    ASSERT_TRUE(splash->loading());
    std::vector<float> fills;
    float progressBefore = splash->loading()->progress();  // the bar shows what the frame before read
    while (Time::frameCount() < 400) {
        Frames(1);
        if (Scene() != "Splash") break;
        fills.push_back(bar->fillAmount);
        EXPECT_FLOAT_EQ(bar->fillAmount, std::min(1.f, progressBefore / 0.9f));
        progressBefore = splash->loading()->progress();
    }
    EXPECT_EQ(Scene(), "MenuPrincipal");
    ASSERT_GE(fills.size(), 5u) << "the menu takes frames enough to read that the bar is seen to fill";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GE(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.1f && f < 0.9f; }), 3)
        << "the bar passes through its middle rather than jumping from empty to full";
    EXPECT_FLOAT_EQ(fills.back(), 1.f) << "full as the menu comes in";
}

}  // namespace
