// The text table: building it, its fallbacks, and the one error a malformed
// file gets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "localization/Texts.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

using Texts::LanguageCode;

namespace {

// The table has CRLF line ends, a comma inside quotes and an empty English cell, so the tests that
// use it cover those forms as well.
const char* const kTable =
    "Code,EN,ES\r\n"
    "greeting,\"Hello, world\",Hola\r\n"
    "blank,,Vacío\r\n"
    "farewell,Bye,Adiós\r\n";

// Returns only the logged errors, without the seven characters of "error: ", so they can be
// compared directly with Error().
std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const std::string& line : Log::Lines()) {
        if (line.starts_with("error: ")) {
            errors.push_back(line.substr(7));
        }
    }
    return errors;
}

}  // namespace

TEST(Texts, LooksUpEachLanguageAndLogsItsColumns) {
    // The log is shared by the whole process, so lines from earlier tests must go before its exact
    // content is compared.
    Log::Clear();
    Texts::Texts texts(kTable, "Texts.csv");
    ASSERT_TRUE(texts.Built()) << texts.Error();
    // Each language column is logged as a plain line in header order; the Code column is not
    // logged.
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"EN", "ES"}));
    EXPECT_EQ(texts.GetText(LanguageCode::EN, "greeting"), "Hello, world");
    EXPECT_EQ(texts.GetText(LanguageCode::ES, "greeting"), "Hola");
    EXPECT_EQ(texts.GetText(LanguageCode::ES, "farewell"), "Adiós");
    // The header is not counted, so four lines give three keys.
    EXPECT_EQ(texts.KeyCount(), 3u);
    EXPECT_EQ(texts.Languages(), (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::ES}));
}

TEST(Texts, FallsBackForEmptyTextsMissingKeysAndMissingColumns) {
    Texts::Texts texts(kTable, "Texts.csv");
    EXPECT_EQ(texts.GetText(LanguageCode::EN, "blank"), "NoTextFound");
    EXPECT_EQ(texts.GetText(LanguageCode::ES, "blank"), "Vacío");
    EXPECT_EQ(texts.GetText(LanguageCode::ES, "nope"), "nope Key Not Found");
    // A language without a column reads English.
    EXPECT_EQ(texts.GetText(LanguageCode::DE, "greeting"), "Hello, world");
    EXPECT_EQ(texts.GetText(LanguageCode::DE, "nope"), "nope Key Not Found");
    // The message is the key followed by a fixed ending, so an empty key leaves the leading space.
    EXPECT_EQ(texts.GetText(LanguageCode::DE, ""), " Key Not Found");

    Texts::Texts spanishOnly("Code,ES\nk,Hola\n", "es.csv");
    ASSERT_TRUE(spanishOnly.Built());
    EXPECT_EQ(spanishOnly.GetText(LanguageCode::ES, "k"), "Hola");
    // Russian has no column and falls back to English, which has none here either. The key then
    // counts as not found, even though it has a Spanish text.
    EXPECT_EQ(spanishOnly.GetText(LanguageCode::RU, "k"), "k Key Not Found");
}

// Cells are cleaned as the reader cleans them (quotes, then backslashes), in a
// file with backslashes and in one without; the texts outlive the file's text
// and the table they were built in.
TEST(Texts, KeepsCleanedTextsBeyondTheFileAndTheTable) {
    struct Case {
        std::string file;
        std::string key, text;
    };
    // In the first case the cell's whole run of quotes at each end goes, leaving Hi. In the third,
    // the quotes after "hi" go but the doubled pair inside the text stays, and the key loses its
    // backslash to become k1.
    const std::vector<Case> cases = {
        {"Code,EN\n\"quoted\",\"\"\"Hi\"\"\"\n", "quoted", "Hi"},
        {"Code,EN\nslashed,a\\b\\\\c\n", "slashed", "abc"},
        {"Code,EN\n\"k\\1\",\"say \"\"hi\"\"\"\n", "k1", "say \"\"hi"},
    };
    for (const Case& c : cases) {
        // The optional lets the copy live outside the block in which the file text and the first
        // table are destroyed.
        std::optional<Texts::Texts> copy;
        {
            std::string file = c.file;
            Texts::Texts built(file, "t.csv");
            ASSERT_TRUE(built.Built()) << built.Error();
            copy = built;
            // Overwrites the text in place with the same length, so a table still pointing into it
            // would read '#' instead of its texts.
            file.assign(file.size(), '#');
        }
        EXPECT_EQ(copy->GetText(LanguageCode::EN, c.key), c.text) << c.file;
        EXPECT_TRUE(copy->Contains(c.key)) << c.file;
    }
}

TEST(Texts, LanguageColumnsMayStandInAnyOrder) {
    // The header decides which language a column holds; the first language column here is Russian,
    // not English.
    Texts::Texts texts("Code,RU,EN\nyes,Да,Yes\n", "ru.csv");
    ASSERT_TRUE(texts.Built()) << texts.Error();
    EXPECT_EQ(texts.GetText(LanguageCode::RU, "yes"), "Да");
    EXPECT_EQ(texts.GetText(LanguageCode::EN, "yes"), "Yes");
}

TEST(Texts, MalformedTableGetsOneErrorNamingFileAndLineAndShowsKeys) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    const std::vector<Case> cases = {
        {"", "t.csv:1: no texts: the table needs its header line and at least one key below it"},
        {"Code,EN,ES\n", "t.csv:1: no texts: the table needs its header line and at least one key below it"},
        {"Code,EN\n\n,skipped\n", "t.csv:1: no texts: the table needs its header line and at least one key below it"},
        {"Key,EN\nk,a\n", "t.csv:1: the first column is headed 'Key'; the key column must be headed 'Code'"},
        {"Code\nk\n", "t.csv:1: no language columns after 'Code'"},
        {"Code,EN,XX\nk,a,b\n",
         "t.csv:1: column 3 is headed 'XX', which is not a language (EN, ES, FR, PT, IT, DE, RU, ID)"},
        {"Code,en\nk,a\n",
         "t.csv:1: column 2 is headed 'en', which is not a language (EN, ES, FR, PT, IT, DE, RU, ID)"},
        {"Code, EN\nk,a\n",
         "t.csv:1: column 2 is headed ' EN', which is not a language (EN, ES, FR, PT, IT, DE, RU, ID)"},
        {"Code,EN,\nk,a,\n",
         "t.csv:1: column 3 is headed '', which is not a language (EN, ES, FR, PT, IT, DE, RU, ID)"},
        {"Code,EN,ES,EN\nk,a,b,c\n", "t.csv:1: column 'EN' repeats (columns 2 and 4)"},
        {"Code,EN,Code\nk,a,b\n", "t.csv:1: column 'Code' repeats (columns 1 and 3)"},
        {"Code,EN,ES\r\nk1,a,b\r\nk2,a\r\n", "t.csv:3: key 'k2' has no cell for ES (2 of 3 fields)"},
        {"Code,EN,ES\nk1,a,b\n\n12,a,b\n", "t.csv:4: key 12 is a number; keys and texts must not be bare numbers"},
        {"Code,EN,ES\nk1,a,\"2.5\"\n",
         "t.csv:2: the ES text of 'k1' is the number 2.5; keys and texts must not be bare numbers"},
        {"Code,EN\nk1,a\nk2,b\nk1,c\n", "t.csv:4: key 'k1' repeats (first on line 2)"},
        {"Code,EN\n\"k1\",a\nk1,c\n", "t.csv:3: key 'k1' repeats (first on line 2)"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        Texts::Texts texts(c.text, "t.csv");
        EXPECT_FALSE(texts.Built()) << c.text;
        EXPECT_EQ(texts.Error(), c.error);
        // The whole list is compared, so a second error for the same table would fail as well as a
        // missing one.
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string(c.error)}) << c.text;
        EXPECT_EQ(texts.KeyCount(), 0u);
        // A table that failed to build returns the key itself, even for k1, which some of these
        // files do contain; an empty key gives "NoTextFound" since there is nothing to show.
        EXPECT_EQ(texts.GetText(LanguageCode::EN, "k1"), "k1");
        EXPECT_EQ(texts.GetText(LanguageCode::EN, ""), "NoTextFound");
    }
}

TEST(Texts, BuildsFromTheResourceAndReportsAMissingOne) {
    // The asset root is shared state, so it is kept here and put back once the fixtures are read;
    // otherwise later tests would look for their assets in the fixture folder.
    std::filesystem::path root = Resources::AssetRoot();
    Log::Clear();
    Texts::Texts shipped = Texts::Texts::FromResource();
    EXPECT_TRUE(shipped.Built()) << shipped.Error();
    // The shipped table must have a column for every language the game lists.
    EXPECT_EQ(shipped.Languages().size(), Texts::kAllLanguages.size());

    Resources::SetAssetRoot(std::filesystem::path(HAYRIDE_TEST_DIR) / "localization/fixtures");
    Texts::Texts broken = Texts::Texts::FromResource("repeat");
    Texts::Texts missing = Texts::Texts::FromResource("no-such-table");
    Resources::SetAssetRoot(root);
    EXPECT_EQ(broken.Error(), "repeat.csv:4: key 'tractor' repeats (first on line 2)");
    EXPECT_TRUE(missing.Error().starts_with("text resource 'no-such-table' not found")) << missing.Error();
    // One error for the broken table and one for the missing one; the shipped table was built
    // after the log was cleared, so it must have added none.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST(Texts, FormatTextTurnsBreakTagsIntoLineBreaks) {
    EXPECT_EQ(Texts::Texts::FormatText("one<br>two<br>"), "one\r\ntwo\r\n");
    // The complete tag in the middle becomes a line break. The "<br" before it and the ">" after
    // it are left as they are and do not join into a new tag.
    EXPECT_EQ(Texts::Texts::FormatText("<br<br>>"), "<br\r\n>");
    EXPECT_EQ(Texts::Texts::FormatText("no tags"), "no tags");
}
