// The settings panel: the sound switch, its indicators and the stored key,
// the version, and the store and social links (captured, never opened).
#include "menus/MenuFixture.h"

#include "BuildSettings.h"
#include "audio/AudioManager.h"
#include "menus/SettingsController.h"
#include "platform/ui/Text.h"

namespace {

class Settings : public MenuFixture {
protected:
    // The fixture's own set-up has to run before the panel can be opened; each test then starts
    // with the panel on screen.
    void SetUp() override {
        MenuFixture::SetUp();
        OpenSettings();
    }
    static bool SoundOn() { return AudioManager::Instance->GetVolume(); }
};

TEST_F(Settings, EachPressOfTheSoundButtonFlipsTheSoundTheIndicatorsAndTheStoredSetting) {
    ASSERT_TRUE(Shown("Canvas/Settings"));
    EXPECT_TRUE(SoundOn()) << "a fresh install has sound";
    EXPECT_TRUE(Shown("Canvas/Settings/Box/Sound/On"));
    EXPECT_FALSE(Shown("Canvas/Settings/Box/Sound/Off"));
    // From sound on, three presses give off, on, off: press % 2 is 0 only for press 2. The odd
    // count leaves the sound off, which the reopening check below relies on.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        Click("Canvas/Settings/Box/Sound");
        const bool on = press % 2 == 0;
        EXPECT_EQ(SoundOn(), on);
        EXPECT_EQ(Shown("Canvas/Settings/Box/Sound/On"), on);
        EXPECT_EQ(Shown("Canvas/Settings/Box/Sound/Off"), !on);
        EXPECT_EQ(Stored(Manager()->PP_Sound()), on ? 1 : 0);
    }
    Click("Canvas/Settings/Box/Close");
    // The panel is looked at 0.3 s after the click, which leaves time for the closing to finish.
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Canvas/Settings"));
    Click("Canvas/Hud/SettingsButton");
    EXPECT_TRUE(Shown("Canvas/Settings/Box/Sound/Off")) << "reopened with the sound off, it says so";
    EXPECT_EQ(Get<Text>("Canvas/Settings/Box/Version")->text, BuildSettings::kVersion);
}

TEST_F(Settings, TheLinksOpenTheStorePageAndTheMakersPages) {
    Click("Canvas/Settings/Box/Rate");
    Click("Canvas/Settings/Box/MoreGames");
    // The order of these names fixes which address is expected at indices 4 to 7.
    for (const char* social : {"Twitter", "Instagram", "Facebook", "Youtube"}) {
        Click(std::string("Canvas/Settings/Box/Social") + social);
    }
    const auto opened = UrlOpener::Captured();
    // Two store buttons give two addresses each and four social buttons one each, 2 * 2 + 4 = 8.
    // Rate fills indices 0 and 1, MoreGames starts at 2, and the social links follow from 4.
    ASSERT_EQ(opened.size(), 8u) << "each store address with its web page, as the desktop opens no market: links";
    EXPECT_EQ(opened[0], std::string("market://details?id=") + BuildSettings::kApplicationId);
    EXPECT_EQ(opened[1], UrlOpener::WebPageFor(opened[0]));
    EXPECT_EQ(opened[2], BuildSettings::kUrlMoreGames);
    EXPECT_EQ(opened[4], BuildSettings::kUrlTwitter);
    EXPECT_EQ(opened[5], BuildSettings::kUrlInstagram);
    EXPECT_EQ(opened[6], BuildSettings::kUrlFacebook);
    EXPECT_EQ(opened[7], BuildSettings::kUrlYoutube);
    EXPECT_EQ(SettingsController::RateAddress(), std::string("market://details?id=") + BuildSettings::kApplicationId);
}

}  // namespace
