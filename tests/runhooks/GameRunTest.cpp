// The game program's run options: starting in a quest, replays that stop the
// run with status 2, and a replayed run that comes out the same twice.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProcessRun.h"
#include "platform/run/Replay.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
// A file that cannot be opened gives an empty string, not an error, so the tests assert a run's
// exit status before they read what it wrote.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a game
// process is started on it. An existing file is replaced; the parent folder has to exist already.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// The shipped assets linked file by file under `root`, except the persistent managers,
// whose list of implemented scenes holds Level0 alone: every other quest of the table
// is then one that cannot be opened, however many levels the game ships.
std::filesystem::path AssetsWithOnlyLevel0(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // The links below point at paths built from this folder, so it has to be absolute: a relative
    // link target would be resolved from the link's own folder.
    const fs::path shipped(HAYRIDE_ASSET_DIR);
    const fs::path manager = fs::path("resources") / "Managers" / "GeneralManager.prefab";
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path rel = fs::relative(entry.path(), shipped);
        if (entry.is_directory()) {
            // Folders are made for real rather than linked, so the changed prefab lands in the
            // copy and not in the shipped tree. The iterator yields a folder before its contents,
            // so the parent is there when a file is linked into it.
            fs::create_directories(root / rel);
        } else if (rel != manager) {
            fs::create_symlink(entry.path(), root / rel);
        }
    }
    // The class [^\]] also matches line breaks, so a list spread over several lines is caught
    // whole, up to its first closing bracket.
    const std::regex listed(R"("implementedScenes":\s*\[[^\]]*\])");
    // The walk skipped this file but did create its folder, so the write makes a new regular file
    // instead of following a link back into the shipped assets.
    Write(root / manager, std::regex_replace(Read(shipped / manager), listed, R"("implementedScenes": ["Level0"])"));
    return root;
}
}  // namespace

TEST(GameRun, QuestThatCannotBeOpenedExitsTwoNamingIt) {
    TempDir data;
    struct Case {
        const char* id;
        const char* message;
    };
    // Two checks are told apart here: Level99 and level0 fail the table lookup, while Level11 is
    // in the table and fails only against the list cut down to Level0.
    const Case cases[] = {
        {"Level99", "--quest Level99: the level table has no quest 'Level99'"},
        {"Level11", "--quest Level11: quest 'Level11' is not one of the implemented scenes"},
        {"level0", "the level table has no quest 'level0'"},  // ids compare case by case
    };
    const std::filesystem::path assets = AssetsWithOnlyLevel0(data.path() / "assets");
    for (const Case& c : cases) {
        ProcessResult r = RunGame({"--headless", "--quest", c.id, "--frames", "5", "--assets", assets.string(),
                                "--data-dir", data.path().string()});
        EXPECT_EQ(r.status, 2) << c.id << r.err;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.message)) << c.id;
    }
    // Each option is accepted alone in other tests, so the refusal comes from giving the two
    // together.
    ProcessResult both = RunGame({"--headless", "--quest", "Level0", "--scene", "Splash", "--frames", "5",
                                  "--data-dir", data.path().string()});
    EXPECT_EQ(both.status, 2);
    EXPECT_THAT(both.err, ::testing::HasSubstr("--quest and --scene"));
}

TEST(GameRun, MalformedReplayExitsTwoNamingTheFileAndEvent) {
    TempDir data;
    const auto file = data.path() / "broken.json";
    // Events are numbered from 0 in the messages: the second one, at 0.05 after 0.1, is event 1.
    Write(file, R"({"version": 1, "frameTime": 0.02, "events": [
        {"t": 0.1, "key": "Right", "down": true},
        {"t": 0.05, "key": "Right", "down": false}]})");
    ProcessResult r = RunGame({"--headless", "--scene", "Splash", "--replay", file.string(), "--data-dir", data.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr(file.string() + ": event 1: 't' goes backwards"));

    // A press whose element is not there when its time comes stops the run then.
    Write(file, R"({"version": 1, "frameTime": 0.02, "events": [{"t": 0.5, "press": "HUD/PauseButton"}]})");
    // This file is well formed, so the run starts and fails only when the press falls due, at 0.5
    // / 0.02 = frame 25.
    r = RunGame({"--headless", "--scene", "Splash", "--replay", file.string(), "--data-dir", data.path().string(),
              "--dump", (data.path() / "d.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr(file.string() + ": event 0: press: no active object at 'HUD/PauseButton'"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "d.json")) << "a failed run writes no dump";

    // The file still states a frameTime of 0.02, which the 0.01 given here contradicts.
    r = RunGame({"--headless", "--scene", "Splash", "--replay", file.string(), "--frame-time", "0.01", "--data-dir",
                 data.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr("differs from the frameTime"));
}

// What a replay names is bounded: an event far in the future ends at the longest
// run, and a folder or an endless device is refused without being read.
TEST(GameRun, AReplayCannotHoldTheRunForEverNorBeReadWithoutEnd) {
    TempDir data;
    const auto future = data.path() / "future.json";
    // A frameTime of 1 lets the run reach its 600 s limit in about 600 frames, which keeps the
    // test quick.
    Write(future, R"({"version": 1, "frameTime": 1, "events": [{"t": 1e12, "key": "Right", "down": true}]})");
    ProcessResult r = RunGame({"--headless", "--scene", "Splash", "--replay", future.string(), "--data-dir",
                               (data.path() / "store").string()});
    // Reaching the limit counts as a normal end: the status is 0 and the unplayed events are only
    // reported on the error stream.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, ::testing::HasSubstr(future.string() + ": the run ends at its longest, 600 s, before the events"));
    const struct {
        // This is a std::string so that the expected message below can be joined with +.
        std::string file;
        const char* says;
    } refused[] = {{data.path().string(), "is a folder, not a replay file"}, {"/dev/zero", "is not a regular file"}};
    for (const auto& c : refused) {
        r = RunGame({"--headless", "--scene", "Splash", "--replay", c.file, "--data-dir", (data.path() / "store").string()});
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.file + ": " + c.says));
    }
    const auto huge = data.path() / "huge.json";
    // resize_file needs an existing file, so an empty one is made first and then grown to one byte
    // over the limit, without writing out its contents.
    Write(huge, "");
    std::filesystem::resize_file(huge, Replay::kMaxFileBytes + 1);
    r = RunGame({"--headless", "--scene", "Splash", "--replay", huge.string(), "--data-dir", (data.path() / "store").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, ::testing::HasSubstr(huge.string() + ": is larger than the 64 MB a replay may have"));
}

TEST(GameRun, ReplayedPhysicsRunDumpsTheSameStateTwice) {
    TempDir data;
    const auto replay = data.path() / "r.json";
    Write(replay, R"({"version": 1, "frameTime": 0.0166667, "events": [
        {"t": 0.2, "pointer": "down", "x": 640, "y": 360},
        {"t": 0.5, "pointer": "up", "x": 700, "y": 300}]})");
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
        const auto dump = data.path() / ("d" + std::to_string(run) + ".json");
        ProcessResult r = RunGame({"--headless", "--scene", "PhysicsPlayground", "--replay", replay.string(), "--frames",
                                "90", "--dump", dump.string(), "--data-dir", (data.path() / "store").string()});
        // This has to stop the test: if both runs failed without a dump, the two empty strings
        // would compare equal.
        ASSERT_EQ(r.status, 0) << r.err;
        dumps[run] = Read(dump);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    // Counting frames from 0, the event at 0.5 s falls on frame 30, so 31 frames have run by then,
    // and 90 more make 121.
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"frame\": 121")) << "the last event's frame 30, then 90 more";
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("Rigidbody2D"));
}

TEST(GameRun, QuestStartsItsLevelAndAReplayOfItComesOutTheSameTwice) {
    TempDir data;
    const auto replay = data.path() / "r.json";
    Write(replay, R"({"version": 1, "frameTime": 0.0166667, "events": [
        {"t": 0.5, "key": "Right", "down": true},
        {"t": 2.5, "key": "Right", "down": false},
        {"t": 3.0, "key": "Left", "down": true},
        {"t": 3.5, "key": "Left", "down": false}]})");
    std::string results[2], dumps[2];
    for (int run = 0; run < 2; ++run) {
        const auto result = data.path() / ("r" + std::to_string(run) + ".json");
        const auto dump = data.path() / ("d" + std::to_string(run) + ".json");
        // Each run gets its own store, so the second does not start from progress the first one
        // saved.
        ProcessResult r = RunGame({"--headless", "--quest", "Level0", "--replay", replay.string(), "--frames", "60",
                                "--result", result.string(), "--dump", dump.string(), "--data-dir",
                                (data.path() / ("store" + std::to_string(run))).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        results[run] = Read(result);
        dumps[run] = Read(dump);
    }
    // The raw text is compared, so even the last digit of a number must agree. The runs differ in
    // their result, dump and store paths, so none of these may show up in the output either.
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
    const auto result = nlohmann::json::parse(results[0]);
    EXPECT_EQ(result["scene"], "Level0");
    EXPECT_EQ(result["quest"], "Level0");
    // The 60 extra frames run out before the level is decided, so there is no win or failure yet
    // and no break type.
    EXPECT_EQ(result["outcome"], "playing");
    EXPECT_TRUE(result["breakType"].is_null());
    EXPECT_EQ(result["frames"], 271) << "the last event at frame 210, then 60 more";
    // That is about 4.517 s; the tolerance is far below one frame, so a single frame more or less
    // would fail.
    EXPECT_NEAR(result["gameTime"].get<double>(), 271 * 0.0166667, 1e-3);
    EXPECT_EQ(result["checkpoints"], 0);
    EXPECT_EQ(result["requiredCargo"], 7);
    EXPECT_EQ(result["status"], 1) << "the first quest waits for its announcement";
    EXPECT_THAT(dumps[0], ::testing::HasSubstr("\"name\": \"Level0\""));
}

TEST(GameRun, CommittedReplayWinsLevel0AndStoresTheQuestCompleted) {
    TempDir data;
    const std::string store = (data.path() / "store").string();
    const auto result = data.path() / "r.json";
    // No --frames is given, so the length of the run is left to the replay and the game.
    ProcessResult r = RunGame({"--headless", "--quest", "Level0", "--replay",
                            std::string(HAYRIDE_TEST_DIR) + "/replays/Level0-win.json", "--result", result.string(),
                            "--data-dir", store});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto outcome = nlohmann::json::parse(Read(result));
    EXPECT_EQ(outcome["outcome"], "won") << outcome.dump();
    EXPECT_EQ(outcome["checkpoints"], 1) << "over the hill through the checkpoint";
    EXPECT_GE(outcome["cargoLeft"].get<int>(), outcome["requiredCargo"].get<int>());
    EXPECT_EQ(outcome["status"], 3);
    EXPECT_LT(outcome["gameTime"].get<double>(), 120) << "the run ends a second after the victory screen, not at the 10-minute cap";
    // A second program reads the store after the game has exited, which shows that the completed
    // status reached the disk and not just the result file.
    ProcessResult stored = RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", store, "get", "Level0"});
    EXPECT_EQ(stored.out, "3\n");
}
