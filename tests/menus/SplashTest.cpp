// The splash scene: its jingle, and the menu loaded behind it that comes in
// one frame after the load has reached 0.9, never before.
#include "menus/MenuFixture.h"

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
    // The load reads the scene at the end of the frame it starts in, reaching 0.9; the
    // loader waits one whole frame at 0.9, then lets the menu in at the end of the next.
    EXPECT_EQ(framesAtNinety, 1);
}

}  // namespace
