// "hayride-tools quests": the unlock rules run on small tables, step by step,
// through the real manager in a real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessRun.h"
#include "ProgressionTest.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {

// Runs the tool as a separate process on fixture tables and compares its exit code, JSON output
// and error text with what the unlock rules should give. Most runs are rows of one case list:
// table, character keys and steps go in as command-line words, and text fragments are looked for
// in the printed state. Further tests run it on a store folder prepared and read back with the
// "store" command, and with bad command lines.
struct QuestsCase {
    const char* name;
    const char* table;  // a file under fixtures/tables
    // Keys separated by commas; a key's position is the character index the table rows use, so in
    // "K0,K1" index 1 is K1.
    const char* characters;
    // Each entry is one command-line word, so a step with an argument takes two: "complete", "A".
    std::vector<std::string> steps;
    std::vector<std::string> fragments;  // each must appear in the printed JSON
};

std::string Table(const std::string& name) { return ProgressionFixture("tables/" + name).string(); }

// Options go before the steps. Without a dataDir the option is left out altogether, and the words
// in steps keep their order because they run in that order.
ProcessResult RunQuests(const std::string& table, const std::string& characters,
                        const std::vector<std::string>& steps, const std::string& dataDir = "") {
    std::vector<std::string> argv = {HAYRIDE_TOOLS_EXE, "quests", "--table", table, "--characters", characters};
    if (!dataDir.empty()) argv.insert(argv.end(), {"--data-dir", dataDir});
    argv.insert(argv.end(), steps.begin(), steps.end());
    return RunProcess(argv);
}

// Both brackets are part of the text, so it matches only a log with this single line: the
// character was met once and nothing else was logged.
const char* const kMet0 = "\"log\":[\"Personaje nuevo >>> 0 >>> K0\"]";

// A pass turns a Locked quest whose prerequisites are completed into Pending and queues it;
// announcing takes the first one off the queue and makes it Unlocked. A character's hearts are
// null until a quest of theirs opens, then 0, then one more for each quest completed. In
// "fork.csv", completing Start opens Left and Right, so K1 and K2 go from null to 0 and
// newCharacterId keeps the last one met, 2. After "announce" and "restart" Left is still Unlocked
// and the queue again holds Right.
const std::vector<QuestsCase> kCases = {
    {"HeaderOnly", "header_only.csv", "K0", {"pass"},
     {R"({"quests":[],"hearts":{"K0":null},"queue":[],"newCharacter":false,"newCharacterId":0,"log":[]})"}},
    {"FreeRowsOfOneCharacter", "one_character.csv", "K0,K1", {},
     {R"({"quests":[{"id":"A","status":"Pending"},{"id":"B","status":"Pending"}])",
      R"("hearts":{"K0":0,"K1":null})", R"("queue":["A","B"])", R"("newCharacter":true,"newCharacterId":0)", kMet0}},
    {"CrLfAndBlankLines", "one_character_crlf.csv", "K0,K1", {},
     {R"({"quests":[{"id":"A","status":"Pending"},{"id":"B","status":"Pending"}])", R"("queue":["A","B"])", kMet0}},
    // The completed quest leaves the queue; the one still waiting is queued once more.
    {"StillPendingStaysQueuedOnce", "one_character.csv", "K0", {"complete", "A"},
     {R"({"id":"A","status":"Completed"})", R"("queue":["B"])", R"("hearts":{"K0":1})"}},
    {"AnnouncingAfterCompletionKeepsCompleted", "one_character.csv", "K0", {"complete", "A", "announce", "restart"},
     {R"([{"id":"A","status":"Completed"},{"id":"B","status":"Unlocked"}])", R"("queue":[])"}},
    {"SecondPassQueuesNothingTwice", "one_character.csv", "K0", {"pass"}, {R"("queue":["A","B"])"}},
    {"AnnounceUnlocksAndLeavesTheQueue", "one_character.csv", "K0", {"announce", "pass"},
     {R"({"id":"A","status":"Unlocked"},{"id":"B","status":"Pending"})", R"("queue":["B"])"}},
    {"AnnouncedStaysUnlockedAfterRestart", "one_character.csv", "K0", {"announce", "restart"},
     {R"({"id":"A","status":"Unlocked"})", R"("queue":["B"])", R"("newCharacter":false)", kMet0}},
    {"CompletingTwiceGivesOneHeart", "one_character.csv", "K0", {"complete", "A", "complete", "A", "restart",
                                                                  "complete", "A"},
     {R"("hearts":{"K0":1})", R"({"id":"A","status":"Completed"})"}},
    {"TwoPrerequisitesNeedBoth", "two_prerequisites.csv", "K0,K1,K2", {"complete", "A"},
     {R"({"id":"C","status":"Locked"})", R"("hearts":{"K0":1,"K1":0,"K2":null})"}},
    {"TwoPrerequisitesOpenAfterTheSecond", "two_prerequisites.csv", "K0,K1,K2", {"complete", "A", "complete", "B"},
     {R"({"id":"C","status":"Pending"})", R"("hearts":{"K0":1,"K1":1,"K2":0})",
      R"("newCharacter":true,"newCharacterId":2)", R"("queue":["C"])"}},
    {"TwoCharactersMetInOnePass", "fork.csv", "K0,K1,K2", {"complete", "Start"},
     {R"("hearts":{"K0":1,"K1":0,"K2":0})", R"("newCharacterId":2)",
      R"("log":["Personaje nuevo >>> 0 >>> K0","Personaje nuevo >>> 1 >>> K1","Personaje nuevo >>> 2 >>> K2"])"}},
    {"RestartKeepsEverythingSaved", "fork.csv", "K0,K1,K2", {"complete", "Start", "announce", "restart"},
     {R"([{"id":"Start","status":"Completed"},{"id":"Left","status":"Unlocked"},{"id":"Right","status":"Pending"}])",
      R"("queue":["Right"])", R"("hearts":{"K0":1,"K1":0,"K2":0})", R"("newCharacter":false)"}},
    {"MalformedRowsSkippedWithOneLineEach", "malformed.csv", "K0,K1", {},
     {R"({"quests":[{"id":"A","status":"Pending"},{"id":"E","status":"Locked"},{"id":"F","status":"Locked"}])",
      "malformed.csv:3: quest row skipped: 4 fields, a quest needs 6\"",
      "malformed.csv:4: quest row skipped: character index 'x' is not a decimal integer\"",
      "malformed.csv:6: quest row skipped: time limit '1.5' is not a decimal integer; cargo to keep 'three' is not "
      "a decimal integer\"",
      "malformed.csv:7: quest row skipped: the quest id is empty\"",
      "malformed.csv:8: quest row skipped: quest id 'A' is already used on line 2\"",
      "malformed.csv:9: quest row skipped: character 5 has no key in personajePlayerP (2 keys)\"",
      "\",\"Personaje nuevo >>> 0 >>> K0\"]}"}},
    {"RowsAfterMalformedOnesStillUnlock", "malformed.csv", "K0,K1", {"complete", "A"},
     {R"({"id":"E","status":"Locked"},{"id":"F","status":"Pending"})", R"("hearts":{"K0":1,"K1":0})"}},
};

// One test body for the whole case list; the case arrives through GetParam.
class QuestsCommandTest : public ::testing::TestWithParam<QuestsCase> {};

TEST_P(QuestsCommandTest, PrintsTheStateAfterTheSteps) {
    const QuestsCase& c = GetParam();
    const ProcessResult run = RunQuests(Table(c.table), c.characters, c.steps);
    // Stops here when the tool failed, since searching an empty output would only bury the error
    // text under missing fragments.
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& fragment : c.fragments) {
        // Fragments are searched one by one, so they can be listed in any order and the case names
        // only the parts it is about.
        EXPECT_NE(run.out.find(fragment), std::string::npos) << "missing " << fragment << "\nin " << run.out;
    }
    // One JSON object on one line, in the documented key order.
    EXPECT_EQ(run.out.rfind("{\"quests\":", 0), 0u);
    // The first line end must be the last character, so there is exactly one. An empty output
    // would pass this comparison, as npos equals 0 - 1 in an unsigned size, but the check above
    // has already failed for it.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

// The case name becomes the end of the test name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Tables, QuestsCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestsCommandStoreTest, DataDirHoldsTheProgressAndOutOfRangeStatusReadsLocked) {
    TempDir data;
    const std::string tools = HAYRIDE_TOOLS_EXE;
    // The store is filled by separate processes, so the quests run can see these values only
    // through the files in the data folder.
    ASSERT_EQ(RunProcess({tools, "store", "--data-dir", data.path().string(), "set", "B", "7"}).status, 0);
    ASSERT_EQ(RunProcess({tools, "store", "--data-dir", data.path().string(), "set", "C", "3"}).status, 0);
    // B's stored 7 is no status: Locked, so the pass promotes it like a fresh quest.
    const ProcessResult run = RunQuests(Table("two_prerequisites.csv"), "K0,K1,K2", {}, data.path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    // C keeps its stored Completed although its prerequisites A and B are only Pending: the pass
    // does not take a status back.
    EXPECT_NE(run.out.find(R"({"id":"B","status":"Pending"},{"id":"C","status":"Completed"})"), std::string::npos)
        << run.out;
    const ProcessResult stored = RunProcess({tools, "store", "--data-dir", data.path().string(), "list"});
    // The 7 under B has been replaced by 1, Pending. K0 and K1 were met through A and B and start
    // at 0 hearts. K2 has no entry, because C was already Completed and did not open in this run.
    EXPECT_EQ(stored.out, "A 1\nB 1\nC 3\nK0 0\nK1 0\n");
}

TEST(QuestsCommandUsageTest, BadCommandLinesAndFilesExitTwo) {
    const std::string table = Table("one_character.csv");
    // Each pair holds the words after "quests" and a part of the expected error. An option that is
    // absent and one without its value give different texts, and so do an unknown step and a step
    // without its quest id. The last case passes a folder as the table, which must be refused like
    // a missing file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--characters", "K0"}, "--table is required"},
        {{"--table", table}, "--characters is required"},
        {{"--table"}, "--table needs a value"},
        {{"--table", table, "--characters", "K0", "jump"}, "unknown step 'jump'"},
        {{"--table", table, "--characters", "K0", "complete"}, "complete needs a quest id"},
        {{"--table", table, "--characters", "K0", "complete", "Z"}, "no quest 'Z' in the table"},
        {{"--table", "/nonexistent/Levels.csv", "--characters", "K0"}, "cannot read '/nonexistent/Levels.csv'"},
        {{"--table", ProgressionFixture("tables").string(), "--characters", "K0"}, "cannot read"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> argv = {HAYRIDE_TOOLS_EXE, "quests"};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProcessResult run = RunProcess(argv);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // Nothing may reach the standard output on failure, not even when the fault shows only
        // after the table has been read, as with quest 'Z'.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
