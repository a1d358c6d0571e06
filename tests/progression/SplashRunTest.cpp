// The game itself, headless on the splash scene: play time adds up in the
// progress store across launches.
#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "platform/save/ProgressStoreFixture.h"

namespace {

TEST(SplashRunTest, RateTimerKeepsCountingAcrossLaunches) {
    TempDir data;
    const std::string dir = data.path().string();
    auto play = [&](int frames) {
        return RunProcess({HAYRIDE_GAME_EXE, "--headless", "--scene", "Splash", "--frames", std::to_string(frames),
                           "--data-dir", dir});
    };
    auto stored = [&](const std::string& key) {
        return RunProcess({HAYRIDE_TOOLS_EXE, "store", "--data-dir", dir, "get", key}).out;
    };
    ProcessResult first = play(7500);  // 125 s
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(stored("TimeToRate"), "180\n");
    EXPECT_EQ(stored("Level0"), "1\n");  // the first quest waits for its announcement
    EXPECT_EQ(stored("Rosa"), "0\n");
    ProcessResult second = play(3700);  // 61.7 s
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(stored("TimeToRate"), "120\n");
}

}  // namespace
