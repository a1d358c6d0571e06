// Each way a run fails, raised once by the vehicle on a track built for it and
// handled by the level controller: the defeat screen comes up, the HUD goes,
// the win is refused from then on.
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/DefeatController.h"
#include "localization/SetText.h"

class Failure : public LevelTest {
protected:
    // The failure sound the vehicle played, as the kind it stands for (-1: none yet).
    static int KindHeard() {
        if (Playing(Clips().crash_clip)) return 0;
        if (Playing(Clips().finTiempo_clip)) return 1;
        if (Playing(Clips().defeat_music)) return 2;
        return -1;
    }
    void ExpectDefeatShown(int kind) {
        EXPECT_TRUE(Failed()) << "the defeat screen is up";
        const auto* defeat = Gm().failHud->GetComponent<DefeatController>();
        ASSERT_TRUE(defeat && defeat->textoDerrota);
        EXPECT_EQ(defeat->textoDerrota->textCode, "fallo_" + std::to_string(kind)) << "it shows the failure kind";
        EXPECT_FALSE(Gm()._HUD->activeSelf()) << "the HUD is hidden";
        EXPECT_EQ(Car().HoriTemp, 0.f) << "the pedal state is cut";
        EXPECT_FALSE(Gm().CanWin());
        EXPECT_FALSE(Gm().Victoria()) << "a win after a failure is refused";
        EXPECT_FALSE(Gm().gameEnded);
    }
};

TEST_F(Failure, TippingOverTheSteepRampIsACrashWithSmoke) {
    OpenQuest("TrackTipOver");
    ASSERT_FALSE(Car().humoTractor->activeSelf());
    ASSERT_TRUE(RunUntil([] { return Car().notifyBroke; }, 20, 1)) << "the tractor noses over the drop";
    EXPECT_GT(std::abs(Car().Tilt()), 85.f);
    EXPECT_EQ(KindHeard(), 0) << "the crash sound";
    EXPECT_TRUE(Car().humoTractor->activeSelf()) << "the tractor smokes";
    EXPECT_GE(CargoLeft(), Gm().requiredCargament) << "it failed as a crash, not for its cargo";
    ExpectDefeatShown(0);
}

TEST_F(Failure, RunningOutOfTimeIsTimeUpOnceWithTheCargoIntact) {
    OpenQuest("TrackTimed");
    ASSERT_TRUE(Gm().hasTime);
    EXPECT_FLOAT_EQ(Gm().timeToBeat, 5);
    EXPECT_FALSE(RunUntil([] { return Car().notifyBroke; }, 4.8f)) << "no failure while time is left";
    ASSERT_TRUE(RunUntil([] { return Car().notifyBroke; }, 0.5f));
    EXPECT_LE(Gm().time, 0.f);
    EXPECT_EQ(KindHeard(), 1) << "the time-up sound";
    EXPECT_FALSE(Car().humoTractor->activeSelf());
    EXPECT_EQ(CargoLeft(), 8);
    ExpectDefeatShown(1);
    Drive(3, 0);
    EXPECT_TRUE(Failed()) << "the countdown goes on behind the defeat screen";
    EXPECT_LT(Gm().time, -2.f);
}

TEST_F(Failure, TheBumpyTrackThrowsCargoUntilTooLittleIsLeft) {
    OpenQuest("TrackBumpy");
    ASSERT_EQ(Gm().requiredCargament, 7);
    ASSERT_TRUE(RunUntil([] { return Car().notifyBroke; }, 60, 1)) << "the ridges throw the cargo off";
    EXPECT_LT(CargoLeft(), 7);
    EXPECT_EQ(KindHeard(), 2) << "cargo lost: no crash, no time-up sound";
    EXPECT_FALSE(Car().humoTractor->activeSelf());
    ExpectDefeatShown(2);
    const int frozen = Car().cargoCount;
    Drive(3, 1);
    EXPECT_EQ(Car().cargoCount, frozen) << "the cargo count stays as it was at the failure";
}

// The roof reads as a tilt of 180 degrees: lying upside down is a crash, although
// the pose decomposes into Euler angles whose tilt about x is upright.
TEST_F(Failure, AVehicleLyingOnItsRoofHasCrashed) {
    OpenQuest("TrackRoof");
    ASSERT_TRUE(RunUntil([] { return Car().notifyBroke; }, 3));
    EXPECT_GT(std::abs(Car().Tilt()), 150.f);
    EXPECT_NEAR(Car().transform()->eulerAngles().x, 0, 1) << "the angle about x reads upright";
    EXPECT_EQ(KindHeard(), 0);
    ExpectDefeatShown(0);
}
