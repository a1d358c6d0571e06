// Kills the game at each fsync and each rename it makes while it wins quest
// Level0 (strace stops it there with SIGKILL), starts it again on what was
// left, and checks the progress: the store loads clean, what the player had
// before is kept, and the win is either not there or there whole (the quest
// Completed with its heart, a met character with its quest opened).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "platform/core/Log.h"
#include "platform/save/ProgressStore.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

const fs::path kWin = fs::path(HAYRIDE_TEST_DIR) / "replays" / "Level0-win.json";

// strace and what goes before it: the leak checker of a sanitizer build stops a
// traced program at its end (it cannot work under ptrace), so it is off there.
std::vector<std::string> Strace() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return {"env", std::string("ASAN_OPTIONS=") + (inherited && *inherited ? std::string(inherited) + ":" : "") +
                       "detect_leaks=0",
            "strace", "-f"};
}

// Progress from before the win: the player turned the sound off.
void SeedEarlierProgress(const fs::path& store) {
    ProgressStore seeded;
    ASSERT_TRUE(seeded.Open(store));
    seeded.SetInt("Sound", 0);
    ASSERT_TRUE(seeded.Save());
}

// The win, under strace with `trace` (strace options) in front; the exit status.
int PlayWin(const fs::path& store, const std::vector<std::string>& trace) {
    std::vector<std::string> argv = Strace();
    argv.insert(argv.end(), {"-o", "/dev/null"});
    argv.insert(argv.end(), trace.begin(), trace.end());
    const fs::path result = store.parent_path() / "result.json";
    for (const std::string& word : {std::string(HAYRIDE_GAME_EXE), std::string("--headless"), std::string("--quest"),
                                    std::string("Level0"), std::string("--replay"), kWin.string(),
                                    std::string("--result"), result.string(), std::string("--data-dir"), store.string()}) {
        argv.push_back(word);
    }
    return RunProcess(argv).status;
}

// How many times the win calls `syscall`.
int CountCalls(const fs::path& scratch, const std::string& syscall) {
    const fs::path store = scratch / ("count-" + syscall) / "store";
    SeedEarlierProgress(store);
    const fs::path log = store.parent_path() / "calls";
    std::vector<std::string> argv = Strace();
    argv.insert(argv.end(), {"-o", log.string(), "-e", "trace=" + syscall, HAYRIDE_GAME_EXE, "--headless", "--quest",
                             "Level0", "--replay", kWin.string(), "--data-dir", store.string()});
    EXPECT_EQ(RunProcess(argv).status, 0);
    int calls = 0;
    const std::string text = ReadWholeFile(log);
    for (size_t at = text.find(" " + syscall + "("); at != std::string::npos; at = text.find(" " + syscall + "(", at + 1)) {
        ++calls;
    }
    return calls;
}

// What is wrong with the progress in `store` after the next launch; "" when nothing.
std::string CheckProgress(const fs::path& store) {
    Log::Clear();
    ProgressStore loaded;
    if (!loaded.Open(store)) return "the store does not open";
    if (!Log::Lines().empty()) return "opening the store said: " + Log::Lines()[0];
    if (loaded.GetInt("Sound", -1) != 0) return "the earlier setting Sound 0 is lost";
    const int level0 = loaded.GetInt("Level0", 0);
    if (level0 == 3 && loaded.GetInt("Rosa", 0) < 1) return "Level0 is completed but Rosa has no heart";
    if (loaded.HasKey("Rosa") && level0 == 0) return "Rosa is met but her first quest is still locked";
    return "";
}

TEST(WinKillTest, AKillAtAnyFsyncOrRenameOfAWinLosesNothing) {
    ASSERT_EQ(RunProcess({"strace", "-V"}).status, 0) << "this test needs strace (scripts/install-deps installs it)";
    TempDir scratch;
    int kills = 0;
    std::vector<std::string> losses;
    for (const std::string syscall : {"fsync", "rename"}) {
        const int calls = CountCalls(scratch.path(), syscall);
        ASSERT_GT(calls, 0) << "the win made no " << syscall;
        std::printf("the win calls %s %d times\n", syscall.c_str(), calls);
        for (int n = 1; n <= calls; ++n) {
            const fs::path run = scratch.path() / (syscall + std::to_string(n));
            const fs::path store = run / "store";
            SeedEarlierProgress(store);
            const int status = PlayWin(store, {"-e", "trace=" + syscall,
                                               "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            ASSERT_EQ(status, 128 + 9) << "the game was not killed at " << syscall << " " << n;
            ++kills;
            const ProcessResult next =
                RunProcess({HAYRIDE_GAME_EXE, "--headless", "--frames", "300", "--data-dir", store.string()});
            EXPECT_EQ(next.status, 0) << "the launch after a kill at " << syscall << " " << n << ": " << next.err;
            if (std::string problem = CheckProgress(store); !problem.empty()) {
                losses.push_back(syscall + " " + std::to_string(n) + ": " + problem);
            }
        }
    }
    std::printf("%d kills, %zu losses\n", kills, losses.size());
    for (const std::string& loss : losses) ADD_FAILURE() << "killed at " << loss;
    // Untouched, the same win ends with everything it earns.
    const fs::path store = scratch.path() / "whole" / "store";
    SeedEarlierProgress(store);
    ASSERT_EQ(PlayWin(store, {"-e", "trace=none"}), 0);
    EXPECT_EQ(CheckProgress(store), "");
    ProgressStore won;
    ASSERT_TRUE(won.Open(store));
    EXPECT_EQ(won.GetInt("Level0", 0), 3);
    EXPECT_EQ(won.GetInt("Rosa", 0), 1);
}
}  // namespace
