// The hint button of a level with the ad controller behind it: the first hint
// of the level is free, a later one asks first and then shows a rewarded
// video, the hint comes only when the video has been watched to the end, and
// the game clock stands still behind the question and the video.
#include "menus/MenuFixture.h"

#include "ads/Ads.h"
#include "level/GameHudController.h"
#include "level/GameManager.h"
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
    static bool Asking(GameHudController* hud) { return hud->hintAsk && hud->hintAsk->activeInHierarchy(); }
    // The free hint seen and closed, then on to Level0's second stretch, which has a hint too.
    void FreeHintThenSecondStretch(GameHudController* hud) {
        hud->ShowPista();
        Frames(1);
        ASSERT_TRUE(HintShown(hud)) << "the first hint is free";
        hud->CloseHint();
        Frames(1);
        GameManager::Instance->checkPointnum = 1;
        GameManager::Instance->tryLoadHint = true;
        Frames(1);
    }
    // A tap on the bulb and yes to its question.
    void AskAndWatch(GameHudController* hud) {
        hud->ShowPista();
        Frames(1);
        ASSERT_TRUE(Asking(hud)) << "a hint that costs a video asks first";
        hud->WatchHintVideo();
        Frames(1);
    }
};

TEST_F(HintVideo, AGivenHintStaysOpenForItsStretchAndALaterOneAsksBeforeItsVideo) {
    GameHudController* hud = StartLevel0();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Ads::Instance->rewardedIsLoaded_);
    hud->ShowPista();
    Frames(1);
    ASSERT_TRUE(HintShown(hud));
    hud->CloseHint();
    Frames(1);
    EXPECT_FALSE(hud->adTag->activeSelf()) << "the stretch's hint is the player's now";
    hud->ShowPista();
    Frames(1);
    EXPECT_TRUE(HintShown(hud)) << "shown again at once";
    EXPECT_FALSE(Asking(hud));
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
    hud->CloseHint();
    Frames(1);

    GameManager::Instance->checkPointnum = 1;
    GameManager::Instance->tryLoadHint = true;
    Frames(1);
    EXPECT_TRUE(hud->adTag->activeSelf()) << "the next stretch's hint costs a video";
    hud->ShowPista();
    Frames(1);
    ASSERT_TRUE(Asking(hud));
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still while it asks";
    hud->CancelHintVideo();
    Frames(1);
    EXPECT_FALSE(Asking(hud));
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen()) << "no means no video";
    EXPECT_EQ(Time::timeScale(), 1);

    AskAndWatch(hud);
    Frames(1);
    ASSERT_TRUE(AdPlaceholder::IsAnyOpen()) << "yes shows the video";
    Seconds(1);
    SceneFixture::Click(Vector2{1280 - 70, 720 - 70});  // the ad's close button, before the end
    Seconds(0.5f);
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
    EXPECT_FALSE(HintShown(hud)) << "a video closed early pays nothing";

    Seconds(0.6f);  // the next video, asked for when the last one closed
    AskAndWatch(hud);
    Seconds(3.2f);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 1 Hint"));
    ASSERT_TRUE(HintShown(hud)) << "watched to the end: the hint shows";
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still behind the hint";
    hud->CloseHint();
    Frames(1);
    hud->ShowPista();
    Frames(1);
    EXPECT_TRUE(HintShown(hud)) << "paid for: open again for this stretch, with no second video";
    EXPECT_FALSE(Asking(hud));
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
}

TEST_F(HintVideo, APaidHintCostsNoStretchTime) {
    GameHudController* hud = StartLevel0();
    ASSERT_NE(hud, nullptr);
    FreeHintThenSecondStretch(hud);
    GameManager& level = *GameManager::Instance;
    const double clock = Time::timeAsDouble();
    const float stretchLeft = level.timeToBeat - (Time::time() - level.startTime);
    AskAndWatch(hud);
    ASSERT_TRUE(AdPlaceholder::IsAnyOpen());
    Seconds(2);
    EXPECT_TRUE(Time::clockHeld()) << "the ad in front holds the game clock";
    Seconds(1.5f);  // the video ends and pays
    ASSERT_TRUE(HintShown(hud));
    hud->CloseHint();
    // Only the frames between the ad closing and its reward arriving ran.
    EXPECT_LT(Time::timeAsDouble() - clock, 0.1) << "the game clock stood still behind the question and the video";
    EXPECT_NEAR(level.timeToBeat - (Time::time() - level.startTime), stretchLeft, 0.1f);
    Frames(10);
    EXPECT_GT(Time::timeAsDouble() - clock, 0.1) << "and runs again after the hint";
}

TEST_F(HintVideo, KeysOverTheVideoGoToTheVideoAlone) {
    GameHudController* hud = StartLevel0();
    ASSERT_NE(hud, nullptr);
    CarInput* pedals = GameObject::FindObjectOfType<CarInput>();
    ASSERT_NE(pedals, nullptr);
    FreeHintThenSecondStretch(hud);
    AskAndWatch(hud);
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
