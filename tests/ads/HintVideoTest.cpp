// The hint button of a level with the ad controller behind it: the first hint
// of the level is free, a later one shows a rewarded video and the hint comes
// only when the video has been watched to the end.
#include "menus/MenuFixture.h"

#include "ads/Ads.h"
#include "level/GameHudController.h"
#include "vehicle/CarInput.h"

namespace {

class HintVideo : public MenuFixture {
protected:
    GameHudController* StartLevel0() {
        PlayerPrefs::SetInt("Rosa", 0);
        PlayerPrefs::SetInt("Level0", 2);
        Launch();
        Manager()->OpenQuest("Level0");
        Frames(2);
        EXPECT_EQ(Scene(), "Level0");
        Seconds(1);  // play has started and the first video has loaded
        return GameObject::FindObjectOfType<GameHudController>();
    }
    static bool Paused(const CarInput* pedals) { return pedals->PauseMenu && pedals->PauseMenu->activeInHierarchy(); }
    static bool HintShown(GameHudController* hud) { return hud->hintZona && hud->hintZona->activeInHierarchy(); }
};

TEST_F(HintVideo, ALaterHintComesOnlyAfterAVideoWatchedToTheEnd) {
    GameHudController* hud = StartLevel0();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Ads::Instance->rewardedIsLoaded_);
    hud->ShowPista();
    Frames(1);
    EXPECT_TRUE(HintShown(hud)) << "the first hint is free";
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
    hud->CloseHint();
    Frames(1);

    hud->ShowPista();
    Frames(1);
    EXPECT_FALSE(HintShown(hud));
    ASSERT_TRUE(AdPlaceholder::IsAnyOpen()) << "a later hint asks for a video";
    Seconds(1);
    SceneFixture::Click(Vector2{1280 - 70, 720 - 70});  // the ad's close button, before the end
    Seconds(0.5f);
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
    EXPECT_FALSE(HintShown(hud)) << "a video closed early pays nothing";

    Seconds(0.6f);  // the next video, asked for when the last one closed
    hud->ShowPista();
    Seconds(3.2f);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 1 Hint"));
    EXPECT_TRUE(HintShown(hud)) << "watched to the end: the hint shows";
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still behind the hint";
}

TEST_F(HintVideo, KeysOverTheVideoGoToTheVideoAlone) {
    GameHudController* hud = StartLevel0();
    ASSERT_NE(hud, nullptr);
    CarInput* pedals = GameObject::FindObjectOfType<CarInput>();
    ASSERT_NE(pedals, nullptr);
    hud->ShowPista();  // the free hint, used up
    Frames(1);
    hud->CloseHint();
    Frames(1);
    hud->ShowPista();
    Frames(1);
    ASSERT_TRUE(AdPlaceholder::IsAnyOpen());

    Input::PressKey(KeyCode::RightArrow);
    Frames(2);
    EXPECT_FALSE(pedals->gasInput) << "no pedal goes down under the ad";
    Key(KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen()) << "Escape closes the ad";
    EXPECT_FALSE(Paused(pedals)) << "and does not pause the level as well";
    Input::ReleaseKey(KeyCode::RightArrow);
    Frames(1);

    Key(KeyCode::Escape);
    EXPECT_TRUE(Paused(pedals)) << "with the ad gone, Escape pauses again";
    Key(KeyCode::Escape);
    EXPECT_FALSE(Paused(pedals));
    Input::PressKey(KeyCode::RightArrow);
    Frames(1);
    EXPECT_TRUE(pedals->gasInput);
    Input::ReleaseKey(KeyCode::RightArrow);
    Frames(1);
}

}  // namespace
