// The play-time countdown before the rate prompt: steps of whole seconds of
// game time, kept in the progress store across launches.
#include <gtest/gtest.h>

#include <optional>

#include "ProgressionTest.h"
#include "platform/core/Time.h"

namespace {

// Starts a real GeneralManager on a table with only a header and lets frames pass, watching the
// "TimeToRate" value in the store and the manager's rate flags. Launch stands for one start of the
// game and Relaunch for the next one on the same store folder, while Record turns a stretch of
// play into the list of values stored. Frames are fixed at 60 to the second, so the tests count
// game time exactly and do not wait for the clock.
class RateTimerTest : public ProgressionTest {
protected:
    GeneralManager* Launch() { return StartManager(kHeader); }

    // A new launch on the same store: the store read back from disk and a fresh manager.
    GeneralManager* Relaunch(GeneralManager* old) {
        // The old manager goes before the new one starts, so two countdowns never run side by
        // side. Reset then empties the store in memory and Open reads it back; no Save is called
        // here, so the steps must already have reached the disk.
        Object::DestroyImmediate(old->gameObject());
        PlayerPrefs::Reset();
        EXPECT_TRUE(PlayerPrefs::Open(scratch / "store"));
        return Launch();
    }

    std::optional<int> Stored() const {
        // Keeps "nothing stored yet" apart from a stored 0, which means the time has run out.
        if (!PlayerPrefs::HasKey("TimeToRate")) return std::nullopt;
        return PlayerPrefs::GetInt("TimeToRate");
    }

    // Runs `seconds` of frames at 60 per second and lists every value the store took.
    std::vector<int> Record(float seconds) {
        std::vector<int> values;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            // A value is added only when it differs from the last one listed. The list starts
            // empty, so a value stored before the call comes first even if it never changes.
            if (auto v = Stored(); v && (values.empty() || values.back() != *v)) values.push_back(*v);
        }
        return values;
    }
};

TEST_F(RateTimerTest, FirstLaunchCountsThreeHundredSecondsInStepsOfTen) {
    GeneralManager* manager = Launch();
    EXPECT_EQ(manager->timeToRate_, 300);
    EXPECT_TRUE(manager->isRateWindowSystemRunning_);

    std::vector<int> expected;
    for (int left = 290; left >= 0; left -= 10) expected.push_back(left);
    // After 295 s the last full step was at 290 s, so the list ends at 10 and the final 0 of the
    // expected values is left out.
    EXPECT_EQ(Record(295.f), std::vector<int>(expected.begin(), expected.end() - 1));
    EXPECT_FALSE(manager->rateWindowReadyToShow_);
    // The 10 is still in the store when recording starts, and the 0 follows when 300 s are
    // reached.
    EXPECT_EQ(Record(10.f), (std::vector<int>{10, 0}));
    EXPECT_TRUE(manager->rateWindowReadyToShow_);
    EXPECT_FALSE(manager->isRateWindowSystemRunning_);
    EXPECT_FALSE(manager->rateWindowAlreadyShown_);
    EXPECT_EQ(Record(30.f), (std::vector<int>{0}));  // it stops there
}

TEST_F(RateTimerTest, PlayTimeAddsUpAcrossLaunches) {
    ASSERT_TRUE(PlayerPrefs::Open(scratch / "store"));
    GeneralManager* manager = Launch();
    Frames(7500);  // 125 s: the last step stored 180, the 5 s after it are lost
    EXPECT_EQ(Stored(), 180);

    manager = Relaunch(manager);
    EXPECT_EQ(manager->timeToRate_, 180);
    // Six frames more than 10 s, enough for exactly one step down from the restored 180.
    EXPECT_EQ(Record(10.1f), (std::vector<int>{180, 170}));
}

TEST_F(RateTimerTest, ExpiredTimeWithoutThePromptIsDueAtTheFirstStep) {
    // The time is up already, but the prompt still waits for one full step of 10 s. A time below
    // zero is stored as 0 afterwards; with the smallest int, simply taking off another 10 would
    // overflow.
    for (int stored : {0, -40, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::Reset();
        PlayerPrefs::SetInt("TimeToRate", stored);
        GeneralManager* manager = Launch();
        Frames(9 * 60);
        EXPECT_FALSE(manager->rateWindowReadyToShow_);
        // 9 s and 61 frames make 10 s and one frame, just past the first step.
        Frames(61);
        EXPECT_TRUE(manager->rateWindowReadyToShow_);
        EXPECT_EQ(Stored(), 0);
        Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(RateTimerTest, PausedGameDoesNotCount) {
    GeneralManager* manager = Launch();
    Frames(5 * 60);
    Time::SetTimeScale(0);
    // 60 s of frames would be six steps if paused time counted.
    Frames(60 * 60);
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(manager->timeToRate_, 300);
    Time::SetTimeScale(1);
    // The 5 s before the pause are kept: 9.9 s in all give no step yet, and 0.2 s more pass the 10
    // s mark.
    EXPECT_EQ(Record(4.9f), std::vector<int>{});
    EXPECT_EQ(Record(0.2f), std::vector<int>{290});
}

TEST_F(RateTimerTest, OnceShownItNeverRunsAgain) {
    for (std::optional<int> timeLeft : {std::optional<int>(), std::optional<int>(0), std::optional<int>(120)}) {
        PlayerPrefs::Reset();
        PlayerPrefs::SetInt("RateShown", 1);
        if (timeLeft) PlayerPrefs::SetInt("TimeToRate", *timeLeft);
        GeneralManager* manager = Launch();
        // 400 s is longer than the full 300 s countdown, so a timer running by mistake would have
        // expired even from the start value.
        Frames(400 * 60);
        EXPECT_TRUE(manager->rateWindowAlreadyShown_);
        EXPECT_FALSE(manager->isRateWindowSystemRunning_);
        EXPECT_FALSE(manager->rateWindowReadyToShow_);
        // The stored time is left as it was, and where there was none, none is written.
        EXPECT_EQ(Stored(), timeLeft);
        Object::DestroyImmediate(manager->gameObject());
    }
}

}  // namespace
