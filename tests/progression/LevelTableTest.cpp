// Reading the level table: line ends, fields, and rows the game has to skip.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progression/LevelTable.h"

namespace {

// Feeds small CSV texts to LevelTable::Parse and compares the kept rows, their line numbers and
// the problem texts with literal expectations. Two helpers flatten a parsed table into plain
// strings, so one EXPECT_EQ checks content, order and count together; problems are rendered with
// "t.csv" standing in as the file name. Unusable rows are reported by parsing itself, while
// prerequisites that can never be met are found by a separate CheckPrerequisites call on the
// parsed table. The integer rules are tested directly on ParseInteger.
std::vector<std::string> RowIds(const LevelTable& table) {
    std::vector<std::string> ids;
    for (const auto& row : table.rows()) ids.push_back(row.id);
    return ids;
}

std::vector<std::string> ProblemTexts(const std::vector<LevelTable::Problem>& problems) {
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.Text("t.csv"));
    return texts;
}

TEST(LevelTableTest, ReadsFieldsAsTheGameUsesThem) {
    const LevelTable table = LevelTable::Parse(
        "id,character,prerequisites,time,cargo,type\n"
        "Level0,0,,0,3,0\n"
        "Level5, 2 ,Level3##Level4#,-5,2,3,extra,fields\n"
        " Spaced ,1,#,120,4,1\n");
    // Fatal on purpose: the checks below index rows 0 to 2, which would read past the end of a
    // shorter table.
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_TRUE(table.problems().empty());
    const auto& first = table.rows()[0];
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(first.character, "0");
    EXPECT_TRUE(first.prerequisites.empty());
    const auto& fifth = table.rows()[1];
    // "Level3##Level4#" splits at '#', and the empty pieces between the double mark and after the
    // last one are dropped, which leaves two ids.
    EXPECT_EQ(fifth.prerequisites, (std::vector<std::string>{"Level3", "Level4"}));
    // The row keeps the character as text with its blanks, although the same field must pass as an
    // integer for the row to be kept.
    EXPECT_EQ(fifth.character, " 2 ");
    EXPECT_EQ(fifth.timeLimit, -5);
    EXPECT_EQ(fifth.cargoToKeep, 2);
    // Fields after the sixth are ignored without a problem: "extra,fields" changes nothing here.
    EXPECT_EQ(fifth.cargoType, 3);
    // Ids are taken as written: blanks belong to the id.
    EXPECT_EQ(table.rows()[2].id, " Spaced ");
    EXPECT_TRUE(table.rows()[2].prerequisites.empty());
}

TEST(LevelTableTest, LineEndsAndBlankLinesDoNotMatterButLineNumbersCount) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"", {}, {}},
        {"id,character,prerequisites,time,cargo,type", {}, {}},
        {"header\nA,0,,0,1,0", {"A"}, {2}},
        {"header\r\nA,0,,0,1,0\r\nB,0,,0,1,0\r\n", {"A", "B"}, {2, 3}},
        {"\n\nheader\n\nA,0,,0,1,0\n\n\nB,0,,0,1,0", {"A", "B"}, {5, 8}},
        {"header\rA,0,,0,1,0\r\rB,0,,0,1,0", {"A", "B"}, {2, 4}},
        {"\r\n\r\nheader\r\n\r\nA,0,,0,1,0\r\n", {"A"}, {5}},
    };
    for (const Case& c : cases) {
        // PrintToString escapes the line ends, so a failing case shows as "\r\n" in the trace
        // instead of as broken lines.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const LevelTable table = LevelTable::Parse(c.text);
        EXPECT_EQ(RowIds(table), c.ids);
        std::vector<int> lines;
        for (const auto& row : table.rows()) lines.push_back(row.line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(table.problems().empty());
    }
}

TEST(LevelTableTest, SkipsUnusableRowsWithOneProblemEach) {
    const LevelTable table = LevelTable::Parse(
        "id,character,prerequisites,time,cargo,type\n"  // 1
        "A,0,,0,3,0\n"                                  // 2
        "short,0,,0\n"                                  // 3
        "B,x,A,0,3,1\n"                                 // 4
        "\n"                                            // 5
        "C,0,A,1.5,three,2\n"                           // 6
        ",0,A,0,1,0\n"                                  // 7
        "A,1,,0,2,2\n"                                  // 8
        "D,0,A,0,2,99999999999\n"                       // 9
        "E\n"                                           // 10
        "F,1,A,0,2,1\n");                               // 11
    EXPECT_EQ(RowIds(table), (std::vector<std::string>{"A", "F"}));
    EXPECT_EQ(ProblemTexts(table.problems()),
              (std::vector<std::string>{
                  "t.csv:3: quest row skipped: 4 fields, a quest needs 6",
                  "t.csv:4: quest row skipped: character index 'x' is not a decimal integer",
                  "t.csv:6: quest row skipped: time limit '1.5' is not a decimal integer; cargo to keep 'three' is "
                  "not a decimal integer",
                  "t.csv:7: quest row skipped: the quest id is empty",
                  "t.csv:8: quest row skipped: quest id 'A' is already used on line 2",
                  "t.csv:9: quest row skipped: cargo type '99999999999' is not a decimal integer",
                  "t.csv:10: quest row skipped: 1 field, a quest needs 6",
              }));
}

TEST(LevelTableTest, ParsesDecimalIntegersOnly) {
    // Blanks and tabs around the number are dropped, but a blank inside ("1 2") rejects it. One
    // sign is allowed, and digits must follow it. Both ends of the int range pass, and 2147483648,
    // one above the top, gives nullopt rather than a wrapped value.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"0", 0},           {"42", 42},          {"-7", -7},           {"+30", 30},
        {" 4 ", 4},         {"\t12", 12},        {"2147483647", 2147483647}, {"-2147483648", -2147483648},
        {"", std::nullopt}, {" ", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
        {"1e3", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
        {"2147483648", std::nullopt}, {"1 2", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Comparing optionals keeps "0" apart from a failed read: the first gives 0, the empty
        // text gives nullopt.
        EXPECT_EQ(LevelTable::ParseInteger(text), expected) << "'" << text << "'";
    }
}

TEST(LevelTableTest, FindsPrerequisitesThatCanNeverBeMet) {
    const LevelTable table = LevelTable::Parse(
        "header\n"
        "A,0,,0,1,0\n"          // 2
        "B,0,A#Nowhere,0,1,0\n"  // 3: unknown id
        "C,0,B,0,1,0\n"          // 4: waits on B, which never opens
        "D,1,E,0,1,0\n"          // 5: D and E wait on each other
        "E,1,D#A,0,1,0\n"        // 6
        "F,1,A#E,0,1,0\n"        // 7
        "G,1,A,0,1,0\n");        // 8: fine
    // B names an id that has no row, so it gets the text about the missing id. C names a row that
    // exists, but B never opens, so C is stuck behind it. D and E form a circle, and F is stuck
    // because one of its two prerequisites, E, is in it, even though A can be completed. G needs
    // only A and is not listed.
    EXPECT_EQ(ProblemTexts(table.CheckPrerequisites()),
              (std::vector<std::string>{
                  "t.csv:3: 'B' needs 'Nowhere', which no row defines",
                  "t.csv:4: 'C' can never become available: its prerequisites wait on each other or on a quest that "
                  "never does",
                  "t.csv:5: 'D' can never become available: its prerequisites wait on each other or on a quest that "
                  "never does",
                  "t.csv:6: 'E' can never become available: its prerequisites wait on each other or on a quest that "
                  "never does",
                  "t.csv:7: 'F' can never become available: its prerequisites wait on each other or on a quest that "
                  "never does",
              }));
    // The counterpart with nothing to report: B opens after A, and C after both, so sharing a
    // prerequisite is not mistaken for a circle.
    EXPECT_TRUE(LevelTable::Parse("header\nA,0,,0,1,0\nB,0,A,0,1,0\nC,1,A#B,0,1,0\n").CheckPrerequisites().empty());
}

}  // namespace
