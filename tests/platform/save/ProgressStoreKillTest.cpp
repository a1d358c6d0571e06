// Kills a saving process at random moments, for real, and checks that what is
// left on disk always loads as one complete save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/core/Log.h"
#include "platform/save/ProgressStore.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {
namespace fs = std::filesystem;

const char* const kGenerationKeys[] = {"Level0", "Level1 with space", "Лиса", "TimeToRate", "RateShown"};
const std::string kPadKey = "present only in even generations, so that file sizes differ";

// The child: saves generation after generation until it is killed. It tells
// the parent through the pipe once it has loaded and is about to save.
[[noreturn]] void SaveForever(const fs::path& dir, int readyFd) {
    ::alarm(60);  // never outlive a parent that went away
    Log::SetEcho(false);
    ProgressStore store;
    if (!store.Open(dir)) {
        ::_exit(3);
    }
    int generation = store.GetInt(kGenerationKeys[0], 0);
    if (::write(readyFd, "r", 1) != 1) {
        ::_exit(4);
    }
    for (;;) {
        ++generation;
        for (const char* key : kGenerationKeys) {
            store.SetInt(key, generation);
        }
        generation % 2 == 0 ? store.SetInt(kPadKey, generation) : store.DeleteKey(kPadKey);
        if (!store.Save()) {
            ::_exit(5);
        }
    }
}

// Loads dir as the game would and returns the one generation it holds.
int LoadGeneration(const fs::path& dir) {
    Log::Clear();
    ProgressStore store;
    EXPECT_TRUE(store.Open(dir));
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
    int generation = store.GetInt(kGenerationKeys[0], 0);
    for (const char* key : kGenerationKeys) {
        EXPECT_EQ(store.GetInt(key, 0), generation) << key;
    }
    EXPECT_EQ(store.HasKey(kPadKey), generation > 0 && generation % 2 == 0) << generation;
    EXPECT_EQ(store.Keys().size(), generation == 0 ? 0 : std::size(kGenerationKeys) + (generation + 1) % 2);
    return generation;
}

// The backup on its own must be a complete save too, one step behind at most.
int LoadBackupGeneration(const fs::path& dir, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    if (fs::exists(dir / "progress.dat.bak")) {
        fs::copy_file(dir / "progress.dat.bak", scratch / "progress.dat");
    }
    return LoadGeneration(scratch);
}

pid_t StartSaver(const fs::path& dir) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        SaveForever(dir, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the saving process failed to start";
    ::close(ready[0]);
    return child;
}

// How long one save of this test's content takes here, so that the kills can
// be spread over a few saves whatever the disk.
std::chrono::microseconds MeasureSave(const fs::path& dir) {
    ProgressStore store;
    EXPECT_TRUE(store.Open(dir));
    const int kSaves = 20;
    auto start = std::chrono::steady_clock::now();
    for (int generation = 1; generation <= kSaves; ++generation) {
        for (const char* key : kGenerationKeys) {
            store.SetInt(key, generation);
        }
        EXPECT_TRUE(store.Save());
    }
    auto each = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kSaves;
    return std::clamp(each, std::chrono::microseconds(200), std::chrono::microseconds(20000));
}

TEST(ProgressStoreKillTest, EveryKillLeavesOneCompleteSave) {
    TempDir dir;
    TempDir scratch;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto save = MeasureSave(scratch.path() / "measure");
    // Kills are spread over about three saves. The machine's load can change
    // while the test runs, so the spread follows what the kills meet: longer
    // after a kill that found no completed save, shorter after one that did.
    double spread = 3.0 * static_cast<double>(save.count());  // microseconds

    int last = 0;
    int advanced = 0;
    // 200 in every test run; scripts/soak asks for more.
    const char* rounds = std::getenv("HAYRIDE_KILL_ROUNDS");
    const int kRounds = rounds ? std::max(10, std::atoi(rounds)) : 200;
    for (int round = 0; round < kRounds; ++round) {
        pid_t child = StartSaver(dir.path());
        ::usleep(static_cast<useconds_t>(std::uniform_real_distribution<double>(0.0, spread)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving process stopped by itself, status " << status;

        int generation = LoadGeneration(dir.path());
        ASSERT_GE(generation, last) << "round " << round;
        int backup = LoadBackupGeneration(dir.path(), scratch.path() / "backup");
        ASSERT_TRUE(backup == generation - 1 || backup == generation || (backup == 0 && generation <= 1))
            << "backup " << backup << " main " << generation << " round " << round;
        if (::testing::Test::HasFailure()) {
            return;
        }
        advanced += generation > last;
        spread = std::clamp(spread * (generation > last ? 0.9 : 1.1), 200.0, 200000.0);
        last = generation;
    }
    std::printf("%d kills, %d of them after a save had completed\n", kRounds, advanced);
    EXPECT_TRUE(FilesStartingWith(dir.path(), "progress.dat.corrupt").empty());
    // Kills must land both between and inside saves for the test to mean anything.
    EXPECT_GT(advanced, kRounds / 10) << "last generation " << last << ", one save " << save.count() << " us";
    EXPECT_LT(advanced, kRounds) << "last generation " << last << ", one save " << save.count() << " us";
}
}  // namespace
