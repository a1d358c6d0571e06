// Every committed level replay played headless through the game program: a
// "LevelN-win.json" wins quest LevelN with the cargo it asks for and within its
// time, a "LevelN-hint.json" (doing just what the level's hint says) wins it too, a
// "LevelN-retry-win.json" fails once, restarts from the defeat screen and then wins
// it, a "LevelN-gas.json" (the gas pedal alone) and a "LevelN-cheap.json" (the level's
// idea left out of an otherwise good build; "LevelN-cheap-WHAT.json" for more than one)
// do not win but end in a failure, and the first building level's win without its piece
// steps does not win either.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommittedReplays.h"
#include "ProcessRun.h"
#include "platform/save/ProgressStoreFixture.h"
#include "progression/LevelTable.h"

namespace {
namespace fs = std::filesystem;

const fs::path kReplays = fs::path(HAYRIDE_TEST_DIR) / "replays";

struct Replay {
    std::string quest;  // "Level3" of "Level3-win.json"
    std::string kind;   // "win" of "Level3-win.json"
    bool win = false;   // "-win", "-hint" or "-retry-win", not "-gas" or "-cheap..."
    bool retry = false;  // "-retry-win": fails once and restarts from the defeat screen first
};

Replay Parse(const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    const auto dash = stem.find('-');
    const std::string kind = stem.substr(dash + 1);
    return {stem.substr(0, dash), kind, kind == "win" || kind == "hint" || kind == "retry-win", kind == "retry-win"};
}

// Whether the replay presses a restart button of the defeat screen: a press needs its
// element active when its time comes, so a run that plays it through was shown the defeat
// screen.
bool RestartsFromTheDefeatScreen(const fs::path& file) {
    const nlohmann::json replay = nlohmann::json::parse(ReadText(file));
    for (const auto& event : replay["events"]) {
        const std::string press = event.value("press", std::string());
        if (press == "Derrota/Panel/Retry" || press == "Derrota/Panel/RestartStart") return true;
    }
    return false;
}

const LevelTable::Row* QuestRow(const LevelTable& table, const std::string& id) {
    for (const auto& row : table.rows())
        if (row.id == id) return &row;
    return nullptr;
}

LevelTable ShippedTable() {
    return LevelTable::Parse(ReadText(fs::path(HAYRIDE_ASSET_DIR) / "resources/Level/Levels.csv"));
}

// Plays `replay` in `quest` from an empty progress store; the --result object.
nlohmann::json Play(const std::string& quest, const fs::path& replay, std::string* failure) {
    TempDir data;
    const fs::path result = data.path() / "result.json";
    ProcessResult run = RunProcess({HAYRIDE_GAME_EXE, "--headless", "--quest", quest, "--replay", replay.string(), "--result",
                                    result.string(), "--data-dir", (data.path() / "store").string()});
    if (run.status != 0) {
        *failure = quest + ": the game exited " + std::to_string(run.status) + ": " + run.err;
        return nullptr;
    }
    try {
        return nlohmann::json::parse(ReadText(result));
    } catch (const std::exception& e) {
        *failure = quest + ": no readable result: " + e.what();
        return nullptr;
    }
}

std::string Describe(const nlohmann::json& r) {
    return "outcome \"" + r.value("outcome", std::string("?")) + "\", breakType " + r["breakType"].dump() +
           ", gameTime " + r["gameTime"].dump() + ", cargoLeft " + r["cargoLeft"].dump() + " of " +
           r["requiredCargo"].dump() + " required, checkpoints " + r["checkpoints"].dump();
}

class LevelReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelReplay, EndsAsItsNameSays) {
    const Replay replay = Parse(GetParam());
    const LevelTable table = ShippedTable();
    const LevelTable::Row* row = QuestRow(table, replay.quest);
    ASSERT_NE(row, nullptr) << GetParam() << ": the level table has no quest " << replay.quest;

    std::string failure;
    const nlohmann::json r = Play(replay.quest, kReplays / GetParam(), &failure);
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_EQ(r["quest"], replay.quest) << GetParam() << ": the run played another quest";

    if (replay.retry) {
        EXPECT_TRUE(RestartsFromTheDefeatScreen(kReplays / GetParam()))
            << GetParam() << ": a retry replay restarts from the defeat screen";
    }
    if (!replay.win) {
        const bool cheap = replay.kind.rfind("cheap", 0) == 0;
        EXPECT_NE(r["outcome"], "won") << replay.quest
                                       << (cheap ? ": the build without the level's idea won it ("
                                                 : ": the gas pedal alone won it (")
                                       << Describe(r) << "); the level does not need " << (cheap ? "its idea" : "building");
        // A way that does not win must end in a failure the defeat screen shows (a crash, a
        // tip, the cargo lost, the time up), never leave the player stuck with the level running.
        EXPECT_EQ(r["outcome"], "failed") << replay.quest << ": " << GetParam()
                                          << " ran out without a failure, the player left stuck: " << Describe(r);
        return;
    }
    ASSERT_EQ(r["outcome"], "won") << replay.quest << ": the " << (replay.kind == "hint" ? "hint's" : "winning")
                                   << " replay did not win: " << Describe(r);
    EXPECT_GE(r["cargoLeft"].get<int>(), row->cargoToKeep)
        << replay.quest << ": won with too little cargo: " << Describe(r);
    EXPECT_EQ(r["requiredCargo"].get<int>(), row->cargoToKeep) << replay.quest << ": " << Describe(r);
    EXPECT_EQ(r["status"], 3) << replay.quest << ": the quest was not stored completed";
    // A retry's time includes the run that failed; within the run that won, the stretch timer
    // would have failed it.
    if (row->timeLimit > 0 && !replay.retry) {
        // Each stretch has the whole limit anew, so the run fits in one limit per stretch driven.
        const int stretches = r["checkpoints"].get<int>() + 1;
        EXPECT_LE(r["gameTime"].get<double>(), double(row->timeLimit) * stretches)
            << replay.quest << ": won outside its " << row->timeLimit << " s per stretch: " << Describe(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, LevelReplay, ::testing::ValuesIn(CommittedReplays()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             const Replay r = Parse(info.param);
                             std::string kind = r.kind;
                             std::replace(kind.begin(), kind.end(), '-', '_');
                             return r.quest + "_" + kind;
                         });

// The first gap cannot be crossed without its plank: the same winning replay
// with its drag and rotate steps taken out does not win.
TEST(LevelReplayBridge, Level1WinWithoutItsPieceStepsDoesNotWin) {
    const nlohmann::json win = nlohmann::json::parse(ReadText(kReplays / "Level1-win.json"));
    nlohmann::json stripped = win;
    stripped["events"] = nlohmann::json::array();
    for (const auto& event : win["events"])
        if (!event.contains("drag") && !event.contains("rotate")) stripped["events"].push_back(event);
    ASSERT_LT(stripped["events"].size(), win["events"].size()) << "Level1-win.json places no piece";

    TempDir scratch;
    const fs::path file = scratch.path() / "Level1-unbuilt.json";
    std::ofstream(file) << stripped.dump();
    std::string failure;
    const nlohmann::json r = Play("Level1", file, &failure);
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_NE(r["outcome"], "won") << "Level1 without its plank: " << Describe(r);
}
}  // namespace
