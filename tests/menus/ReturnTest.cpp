// Coming back to the map from a level: the rate prompt when it is due (and
// nothing else until it closes), otherwise an interstitial once one is ready.
#include "menus/MenuFixture.h"

#include "ads/Ads.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "platform/core/WindowFocus.h"
#include "menus/NotifQuest.h"

namespace {

class ReturnFromLevel : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("Rosa", 0);  // met already: no introduction in the way
        Launch();
        PastSplash();
        Log::Clear();
    }
};

TEST_F(ReturnFromLevel, TheDueRatePromptShowsFirstAndHoldsTheNotificationsBackUntilItCloses) {
    Manager()->rateWindowReadyToShow_ = true;
    Seconds(2.5f);  // the first quest was announced; then it is won, as a level does
    Manager()->_currentQuest = Manager()->FindQuest("Level0");
    Manager()->CompleteQuest();
    ASSERT_EQ(Manager()->questsToNotify.size(), 1u);
    ReturnToMenu();
    EXPECT_FALSE(Shown("Canvas/Splash")) << "no splash after launch";
    EXPECT_TRUE(Shown("Canvas/Hud"));
    ASSERT_TRUE(Shown("Canvas/Rate"));
    EXPECT_TRUE(Logged("SALRATE"));
    EXPECT_FALSE(Logged("SALAUDIO")) << "no interstitial asked for";
    EXPECT_TRUE(Manager()->rateWindowAlreadyShown_);
    EXPECT_EQ(Stored("RateShown"), 1);
    Seconds(3);
    EXPECT_TRUE(GameObject::FindObjectsOfType<NotifQuest>().empty());

    Click("Canvas/Rate/Box/Later");
    EXPECT_TRUE(Logged("AG"));
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Canvas/Rate"));
    Seconds(2.1f);
    EXPECT_FALSE(GameObject::FindObjectsOfType<NotifQuest>().empty()) << "the chain goes on once the prompt closed";

    Log::Clear();
    ReturnToMenu();
    EXPECT_FALSE(Shown("Canvas/Rate")) << "asked once";
    EXPECT_TRUE(Logged("SALAUDIO"));
}

TEST_F(ReturnFromLevel, AnInterstitialReadyByThenShowsOverTheMap) {
    Ads* ads = Ads::Instance.get();
    ASSERT_NE(ads, nullptr) << "the ad controller lives with the persistent managers";
    ReturnToMenu();
    EXPECT_TRUE(Logged("SALAUDIO"));
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen()) << "the countdown has not run out yet";

    ads->timeToRequestInterstitial = 0.1f;
    Seconds(0.2f + 0.6f);
    ASSERT_TRUE(ads->interstitialIsLoaded_);
    ReturnToMenu();
    EXPECT_TRUE(Logged("Interstitial SHOWN!"));
    EXPECT_TRUE(AdPlaceholder::IsAnyOpen());
    Key(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen()) << "Escape closes the ad";
    EXPECT_FALSE(Shown("Canvas/QuitPrompt")) << "and only the ad";
    EXPECT_TRUE(ads->counting) << "the next countdown starts when the ad closes";
}

TEST_F(ReturnFromLevel, TheFirstInterstitialWaitsForMinutesOfPlay) {
    // The shipped managers: a first level is won well within this, so its return shows no ad.
    ASSERT_TRUE(Ads::Instance);
    EXPECT_GE(Ads::Instance->timeToRequestInterstitial, 120.f);
}

TEST_F(ReturnFromLevel, AnInterstitialHoldsTheGameClockWhileItCoversTheScreen) {
    Ads* ads = Ads::Instance.get();
    ads->timeToRequestInterstitial = 0.1f;
    Seconds(0.2f + 0.6f);
    ASSERT_TRUE(ads->interstitialIsLoaded_);
    ReturnToMenu();
    ASSERT_TRUE(AdPlaceholder::IsAnyOpen());
    const double clock = Time::timeAsDouble();
    Seconds(1);
    EXPECT_EQ(Time::timeAsDouble(), clock) << "the game behind the ad stands still";
    Key(KeyCode::Escape);
    Frames(3);
    EXPECT_GT(Time::timeAsDouble(), clock) << "and runs once it has closed";
}

TEST_F(ReturnFromLevel, TheMenuIsSilentWhileOutOfSightAndSoundsAgainWhenTheFocusReturns) {
    ReturnToMenu();
    Seconds(1);
    AudioSource* music = AudioManager::Instance->musicSource();
    ASSERT_TRUE(music && music->isPlaying());
    const float volume = music->volume();
    ASSERT_GT(volume, 0.f);
    WindowFocus::Set(false);
    Frames(2);
    EXPECT_EQ(music->volume(), 0.f);
    // Looping, so that it is still there when the focus returns.
    AudioSource* loop = AudioManager::Instance->PlayLoopingSound(AudioList::instance->boton_clip, 1);
    EXPECT_EQ(loop->volume(), 0.f) << "a sound started out of sight is silent too";
    WindowFocus::Set(true);
    Frames(2);
    EXPECT_EQ(music->volume(), volume) << "the music back at its own volume";
    EXPECT_EQ(loop->volume(), 1.f);
    AudioManager::Instance->StopSound(loop);
}

}  // namespace
