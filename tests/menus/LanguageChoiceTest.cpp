// The settings' language list: each language named in itself, the check on
// the one in use, a choice that re-labels the menu in the next frame and is
// stored, and Escape closing the list before the settings.
#include "menus/MenuFixture.h"

#include "TextFit.h"
#include "platform/ui/Text.h"
#include "progression/ProgressKeys.h"

namespace {

using Texts::LanguageCode;

constexpr const char* kList = "Canvas/Settings/Languages";
constexpr const char* kCodes[] = {"EN", "ES", "FR", "PT", "IT", "DE", "RU", "ID"};

class LanguageChoice : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OpenSettings();
        Seconds(0.3f);
    }
    static std::string Button(int language) { return std::string(kList) + "/Box/" + kCodes[language]; }
    // The languages whose button shows the check.
    static std::vector<int> Checked() {
        std::vector<int> out;
        for (int l = 0; l < 8; ++l)
            if (Shown(Button(l) + "/Check")) out.push_back(l);
        return out;
    }
};

TEST_F(LanguageChoice, EachLanguageIsNamedInItselfAndTheOneInUseIsChecked) {
    Click("Canvas/Settings/Box/Language");
    Seconds(0.3f);
    ASSERT_TRUE(Shown(kList));
    const char* names[] = {"English", "Español", "Français", "Português", "Italiano", "Deutsch", "Русский",
                           "Bahasa Indonesia"};
    for (int l = 0; l < 8; ++l) EXPECT_EQ(Get<Text>(Button(l) + "/Label")->text, names[l]) << kCodes[l];
    EXPECT_EQ(Checked(), std::vector<int>{0}) << "a fresh install under no locale speaks English";
}

TEST_F(LanguageChoice, AChoiceRelabelsTheMenuInTheNextFrameIsStoredAndClosesTheList) {
    Click("Canvas/Settings/Box/Language");
    Seconds(0.3f);
    Click(Button(6));  // Russian
    EXPECT_EQ(Manager()->language_, LanguageCode::RU);
    EXPECT_EQ(Stored(kLanguageKey), 6);
    EXPECT_EQ(Get<Text>("Canvas/Settings/Box/Ribbon/Title")->text, "Настройки");
    EXPECT_EQ(Get<Text>("Canvas/Hud/SettingsButton/Caption/Text")->text, "Настройки");
    Seconds(0.3f);
    EXPECT_FALSE(Shown(kList)) << "the list closes with its animation";
    EXPECT_TRUE(Shown("Canvas/Settings")) << "back on the settings";

    Click("Canvas/Settings/Box/Language");
    Seconds(0.3f);
    EXPECT_EQ(Checked(), std::vector<int>{6}) << "the check moved";
    Click(Button(0));
    EXPECT_EQ(Get<Text>("Canvas/Settings/Box/Ribbon/Title")->text, "Settings");
    EXPECT_EQ(Stored(kLanguageKey), 0) << "English chosen is a choice too: it wins over the device from now on";
}

TEST_F(LanguageChoice, EscapeClosesTheListFirstThenTheSettings) {
    Click("Canvas/Settings/Box/Language");
    Seconds(0.3f);
    Key(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(Shown(kList));
    EXPECT_TRUE(Shown("Canvas/Settings"));
    EXPECT_EQ(Manager()->language_, LanguageCode::EN) << "closing chooses nothing";
    EXPECT_EQ(Stored(kLanguageKey), -1);
    Key(KeyCode::Escape);
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Canvas/Settings"));
}

// The names are no keys of the table: each stays as it is whatever the language in use.
TEST_F(LanguageChoice, EveryLanguagesNameFitsItsButton) {
    for (int l = 0; l < 8; ++l) {
        Label* name = Get<Text>(Button(l) + "/Label");
        TextFit::ExpectFits(*name, name->text, kCodes[l]);
    }
}

}  // namespace
