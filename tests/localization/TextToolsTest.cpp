// hayride-tools csv, text and check-texts, run as a player of the tools would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "TestSupport.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {

using ToolRun = ProcessResult;

// Runs hayride-tools with the arguments; stdout and stderr apart.
ToolRun RunTool(const std::vector<std::string>& args) {
    // The program's own path goes first, as argv expects, and the tool's arguments follow in the
    // order given.
    std::vector<std::string> argv{HAYRIDE_TOOLS_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
}

std::string Fixture(const char* name) {
    return (std::filesystem::path(HAYRIDE_TEST_DIR) / "localization/fixtures/resources" / name).string();
}

}  // namespace

TEST(CsvTool, PrintsEachRecordsCellsWithTheirKinds) {
    ToolRun run = RunTool({"csv", Fixture("numbers.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The kind is decided cell by cell, not by column: Count is an int in the first two records
    // and a float in the third. Doubled quotes inside a text stay doubled, and the short third
    // record has no Note at all.
    auto expected = nlohmann::json::parse(R"([
        {"Name": {"str": "bale"}, "Count": {"int": 12}, "Weight": {"float": 1.5}, "Note": {"str": "a, b"}},
        {"Name": {"str": "can"}, "Count": {"int": -3}, "Weight": {"float": 200.0}, "Note": {"str": "say \"\"hi"}},
        {"Name": {"str": "pumpkin"}, "Count": {"float": 0.1}}
    ])");
    // Comparing parsed JSON ignores spacing and key order, so the order is checked separately on
    // the raw output.
    EXPECT_EQ(nlohmann::json::parse(run.out), expected) << run.out;
    // Cells keep the column order.
    EXPECT_LT(run.out.find("\"Name\""), run.out.find("\"Count\""));
}

// A name given twice keeps its first place and takes its last value, as a JSON
// object written key by key would.
TEST(CsvTool, AColumnNameGivenTwiceKeepsItsPlaceAndItsLastValue) {
    TempDir dir;
    const auto file = dir.path() / "twice.csv";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool opens it.
    std::ofstream(file) << "A,B,A\n1,2,3\n";
    ToolRun run = RunTool({"csv", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The second A overwrites the 1 with 3, leaving two cells from three columns.
    EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(R"([{"A": {"int": 3}, "B": {"int": 2}}])")) << run.out;
    // Parsing loses the order of the keys, so only the raw text can show that A still stands
    // before B.
    EXPECT_LT(run.out.find("\"A\""), run.out.find("\"B\""));
}

TEST(CsvTool, ReportsAMissingFileAndBadUsage) {
    // The exit status separates the two kinds of failure: 1 for a file that cannot be used, 2 for
    // a wrong command line. Here csv takes exactly one file, so none and two are both usage
    // errors.
    ToolRun missing = RunTool({"csv", "/no/such/file.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read '/no/such/file.csv'"), std::string::npos) << missing.err;
    EXPECT_EQ(RunTool({"csv"}).status, 2);
    EXPECT_EQ(RunTool({"csv", "a", "b"}).status, 2);
}

TEST(TextTool, PrintsTheTextOfEachKeyInTheLanguage) {
    // Each key gives one line, in the order asked. An unknown key prints its fallback text and
    // does not fail the run, so the status stays 0.
    ToolRun spanish = RunTool({"text", "--table", Fixture("small.csv"), "--lang", "ES", "hay", "empty", "nope"});
    ASSERT_EQ(spanish.status, 0) << spanish.err;
    EXPECT_EQ(spanish.out, "Heno, mucho\nVacío\nnope Key Not Found\n");
    // Without --lang the tool reads English, where the text of "empty" is blank and the fallback
    // is printed.
    ToolRun english = RunTool({"text", "--table", Fixture("small.csv"), "empty", "hay"});
    EXPECT_EQ(english.out, "NoTextFound\nHay, lots of it\n");
    // The options may come in either order. The table has no DE column, so German reads the
    // English text.
    ToolRun german = RunTool({"text", "--lang", "DE", "--table", Fixture("small.csv"), "hay"});
    EXPECT_EQ(german.out, "Hay, lots of it\n");
}

TEST(TextTool, FailsWithTheTablesErrorOrOnBadUsage) {
    ToolRun broken = RunTool({"text", "--table", Fixture("repeat.csv"), "hay"});
    EXPECT_EQ(broken.status, 1);
    // Nothing may reach stdout when the table is malformed, so a caller never takes part of an
    // answer for a whole one.
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("repeat.csv:4: key 'tractor' repeats (first on line 2)"), std::string::npos)
        << broken.err;
    ToolRun missing = RunTool({"text", "--table", "/no/such.csv", "hay"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("/no/such.csv"), std::string::npos);
    // The four usage errors are an unknown language, no key, no table, and --table without its
    // value.
    EXPECT_EQ(RunTool({"text", "--table", Fixture("small.csv"), "--lang", "XX", "hay"}).status, 2);
    EXPECT_EQ(RunTool({"text", "--table", Fixture("small.csv")}).status, 2);
    EXPECT_EQ(RunTool({"text", "hay"}).status, 2);
    EXPECT_EQ(RunTool({"text", "hay", "--table"}).status, 2);
}

TEST(CheckTextsTool, AcceptsATableAndWarnsAboutWhatTheGameWillMiss) {
    // Warnings do not change the verdict: the status stays 0 and the ok line goes to stdout, while
    // the gaps are listed on stderr.
    ToolRun run = RunTool({"check-texts", Fixture("small.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ok: 3 keys, languages: EN, ES\n");
    EXPECT_NE(run.err.find("no key 'presentacion_0'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no key 'fallo_2'"), std::string::npos);
    EXPECT_NE(run.err.find("small.csv:4: the EN text of 'empty' is empty"), std::string::npos);
    EXPECT_NE(run.err.find("no RU column"), std::string::npos);

    // Bytes that are not UTF-8 are also just a warning, with the line and the offending byte
    // named.
    ToolRun latin1 = RunTool({"check-texts", Fixture("latin1.csv")});
    EXPECT_EQ(latin1.status, 0);
    EXPECT_NE(latin1.err.find("latin1.csv:3: not UTF-8 (byte 0xF3)"), std::string::npos) << latin1.err;
}

TEST(CheckTextsTool, RejectsAMalformedOrMissingTable) {
    ToolRun broken = RunTool({"check-texts", Fixture("repeat.csv")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("repeat.csv:4: key 'tractor' repeats"), std::string::npos) << broken.err;
    EXPECT_EQ(RunTool({"check-texts", "/no/such.csv"}).status, 1);
    // A directory is refused with the same status as a missing file.
    EXPECT_EQ(RunTool({"check-texts", HAYRIDE_TEST_DIR}).status, 1);
    EXPECT_EQ(RunTool({"check-texts"}).status, 2);
}

TEST(CheckTextsTool, PassesTheShippedTableWithoutWarnings) {
    std::string shipped = (std::filesystem::path(HAYRIDE_TEST_DIR) / "../assets/resources/Texts.csv").string();
    ToolRun run = RunTool({"check-texts", shipped});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the start and the end of the line are compared, so keys can be added to the table
    // without touching this test; a new language column does need a change here.
    EXPECT_TRUE(run.out.starts_with("ok: ")) << run.out;
    EXPECT_TRUE(run.out.ends_with(" keys, languages: EN, ES, FR, PT, IT, DE, RU, ID\n")) << run.out;
    // An empty stderr is the real check, since a table with warnings would also exit with 0.
    EXPECT_EQ(run.err, "");
}
