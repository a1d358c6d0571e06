// "hayride-tools check-levels": every problem of a level table, or ok.
#include <gtest/gtest.h>

#include <fstream>

#include "ProcessRun.h"
#include "ProgressionTest.h"

namespace {

// The command runs as a separate process, so the exit status and the exact printed text are what
// gets checked.
TEST(CheckLevelsCommandTest, ShippedTableIsClean) {
    const std::string shipped = (std::filesystem::path(HAYRIDE_TEST_DIR) / "../assets/resources/Level/Levels.csv").string();
    const ProcessResult run = RunProcess({HAYRIDE_TOOLS_EXE, "check-levels", shipped});
    EXPECT_EQ(run.status, 0) << run.out;
    // Every row under the header is a quest: none may be skipped as malformed.
    std::ifstream table(shipped);
    // Starts at -1 to cancel the header: a header and 12 filled lines give -1 + 13 = 12 quests.
    // Empty lines add nothing.
    int rows = -1;
    for (std::string line; std::getline(table, line);) rows += line.empty() ? 0 : 1;
    EXPECT_EQ(run.out, shipped + ": ok, " + std::to_string(rows) + " quests, 4 characters\n");
}

TEST(CheckLevelsCommandTest, ReportsEveryProblemInLineOrder) {
    const std::string file = ProgressionFixture("tables/malformed.csv").string();
    const ProcessResult run = RunProcess({HAYRIDE_TOOLS_EXE, "check-levels", file});
    // Status 1 means the table was read but has problems; 2 is kept for wrong arguments or an
    // unreadable file.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, file + ":3: quest row skipped: 4 fields, a quest needs 6\n" +
                           file + ":4: quest row skipped: character index 'x' is not a decimal integer\n" +
                           file + ":6: quest row skipped: time limit '1.5' is not a decimal integer; cargo to keep "
                                  "'three' is not a decimal integer\n" +
                           file + ":7: quest row skipped: the quest id is empty\n" +
                           file + ":8: quest row skipped: quest id 'A' is already used on line 2\n" +
                           file + ":10: 'E' needs 'Z', which no row defines\n");
}

TEST(CheckLevelsCommandTest, UsageAndUnreadableFiles) {
    // Exactly one table path is accepted: none and two both end in status 2.
    EXPECT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "check-levels"}).status, 2);
    EXPECT_EQ(RunProcess({HAYRIDE_TOOLS_EXE, "check-levels", "a.csv", "b.csv"}).status, 2);
    const ProcessResult missing = RunProcess({HAYRIDE_TOOLS_EXE, "check-levels", "/nonexistent.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read '/nonexistent.csv'"), std::string::npos);
}

}  // namespace
