// The device language from the locale environment and from a browser's list.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "localization/SystemLanguage.h"
#include "localization/Texts.h"

using Texts::LanguageCode;

namespace {

// SetUp and TearDown walk this list by index, and each index is also the variable's place in
// saved_, so the two arrays must keep the same length.
constexpr std::array<const char*, 4> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

// Clears the locale variables for a test and puts them back afterwards.
class SystemLanguageTest : public ::testing::Test {
protected:
    // Starting with all four unset keeps the machine's own locale out of the results; a test then
    // sees just what it sets.
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            // The value is copied before unsetenv, because the pointer from getenv may not outlive
            // the change. An unset variable is kept as nullopt, apart from one set to an empty
            // string.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(kVariables[i]);
        }
    }
    // googletest runs this after a failed assertion too, so the process gets its own locale back
    // for the tests that follow.
    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }
    // Null removes the variable while "" sets it to an empty value; the tables below use both, as
    // they are different inputs.
    static void Set(const char* variable, const char* value) {
        if (value) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    }

private:
    std::array<std::optional<std::string>, 4> saved_;
};

}  // namespace

TEST_F(SystemLanguageTest, MapsTheDeviceLanguageToAGameLanguage) {
    struct Case {
        const char* lang;
        const char* name;
        LanguageCode language;
    };
    // The name and the game language are checked apart, because a device language can be known by
    // name without the game speaking it: uk_UA gives "Ukrainian" but plays in English. Other rows
    // vary the spelling: a hyphen, an @ modifier, swapped case, and a full language name with a
    // code page.
    const std::vector<Case> cases = {
        {"es_ES.UTF-8", "Spanish", LanguageCode::ES},
        {"es_MX", "Spanish", LanguageCode::ES},
        {"fr_CA.UTF-8", "French", LanguageCode::FR},
        {"ru_RU.UTF-8", "Russian", LanguageCode::RU},
        {"pt_BR.UTF-8", "Portuguese", LanguageCode::PT},
        {"pt-PT", "Portuguese", LanguageCode::PT},
        {"de_DE@euro", "German", LanguageCode::DE},
        {"it_IT.UTF-8", "Italian", LanguageCode::IT},
        {"id_ID.UTF-8", "Indonesian", LanguageCode::ID},
        {"en_GB.UTF-8", "English", LanguageCode::EN},
        {"uk_UA.UTF-8", "Ukrainian", LanguageCode::EN},
        {"ja_JP.UTF-8", "Japanese", LanguageCode::EN},
        {"xx_YY", "Unknown", LanguageCode::EN},
        {"FR_fr", "French", LanguageCode::FR},
        {"Spanish_Spain.1252", "Spanish", LanguageCode::ES},
    };
    for (const Case& c : cases) {
        // LANG alone is enough, since SetUp cleared the other three and this overwrites the row
        // before.
        Set("LANG", c.lang);
        EXPECT_EQ(Texts::SystemLanguage::Name(), c.name) << c.lang;
        EXPECT_EQ(Texts::Texts::GetSystemLanguage(), c.language) << c.lang;
    }
}

TEST_F(SystemLanguageTest, FollowsTheLocaleVariablesInGettextOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        LanguageCode expected;
    };
    // In the third row LC_ALL and LC_MESSAGES are set but empty, so both are passed over and LANG
    // decides: Spanish. In the fourth, LANGUAGE holds a list, and its first entry, pt_BR, wins
    // over en.
    const std::vector<Case> cases = {
        {"fr_FR.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", "pt", LanguageCode::FR},
        {nullptr, "ru_RU.UTF-8", "es_ES.UTF-8", "pt", LanguageCode::RU},
        {"", "", "es_ES.UTF-8", "pt", LanguageCode::ES},
        {nullptr, nullptr, nullptr, "pt_BR:en", LanguageCode::PT},
        {"C", "POSIX", "C.UTF-8", "ru:en", LanguageCode::RU},  // C and POSIX name no language
        {"C.UTF-8", nullptr, "es_ES.UTF-8", nullptr, LanguageCode::ES},
        {"de_DE.UTF-8", nullptr, "es_ES.UTF-8", nullptr, LanguageCode::DE},
        {"uk_UA.UTF-8", nullptr, "es_ES.UTF-8", nullptr, LanguageCode::EN},  // the first that names one wins
        {nullptr, nullptr, nullptr, nullptr, LanguageCode::EN},
    };
    for (const Case& c : cases) {
        // All four are written for every row, nulls included; otherwise a value from the row
        // before would leak into this one.
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        Set("LANGUAGE", c.language);
        EXPECT_EQ(Texts::Texts::GetSystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

// These cases pass their input directly and need no fixture. They have a suite name of their own
// because googletest does not let TEST and TEST_F share one suite.
TEST(SystemLanguageRule, MatchesNamesByContainmentInItsOrder) {
    EXPECT_EQ(Texts::SystemLanguage::FromName("Spanish"), LanguageCode::ES);
    EXPECT_EQ(Texts::SystemLanguage::FromName("Brazilian Portuguese"), LanguageCode::PT);
    // Both names are contained here, so the result shows that Spanish is tried before French.
    EXPECT_EQ(Texts::SystemLanguage::FromName("SpanishFrench"), LanguageCode::ES);
    EXPECT_EQ(Texts::SystemLanguage::FromName("Italian"), LanguageCode::IT);
    EXPECT_EQ(Texts::SystemLanguage::FromName("Swiss German"), LanguageCode::DE);
    EXPECT_EQ(Texts::SystemLanguage::FromName("Indonesian"), LanguageCode::ID);
    EXPECT_EQ(Texts::SystemLanguage::FromName("Ukrainian"), LanguageCode::EN);
    // The match is case-sensitive: lower-case "spanish" matches nothing and falls to English, the
    // same result as a language the game lacks.
    EXPECT_EQ(Texts::SystemLanguage::FromName("spanish"), LanguageCode::EN);
}

// A browser's list (navigator.languages) is read as the desktop's variables are:
// the first entry that names a language speaks for the device.
TEST(SystemLanguageRule, TakesTheFirstPreferenceThatNamesALanguage) {
    struct Case {
        std::vector<std::string> preferences;
        const char* name;
    };
    // An empty entry, C and POSIX are skipped, so the fifth list reaches "id". An unrecognised
    // code is not skipped: "xx-YY" ends the search as Unknown although "es" follows. An empty list
    // also gives Unknown.
    const std::vector<Case> cases = {
        {{"de-DE", "de", "en-US", "en"}, "German"},
        {{"pt-BR"}, "Portuguese"},
        {{"en-US", "ru"}, "English"},  // the first wins, also over a language the game speaks
        {{"zh-Hant-TW", "fr"}, "Chinese"},
        {{"", "C", "POSIX", "id"}, "Indonesian"},
        {{"xx-YY", "es"}, "Unknown"},
        {{}, "Unknown"},
    };
    for (const Case& c : cases) {
        // front() on an empty vector is undefined, so the empty list is labelled "(none)" instead.
        EXPECT_EQ(Texts::SystemLanguage::NameFromPreferences(c.preferences), c.name)
            << (c.preferences.empty() ? "(none)" : c.preferences.front());
    }
}
