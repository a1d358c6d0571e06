// The prompt that points a player with a wedged tractor at the restart button, on a
// track of our own with a slot just wide enough to catch the front wheel: driven into
// it with the gas held, the tractor ends nose down in the slot, which is no failure.
// Some seconds on the restart button pulses beside its line; pressed, it restarts at
// the checkpoint before the slot and the prompt goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelUiTest.h"
#include "level/StuckPrompt.h"

class StuckPromptTest : public LevelUiTest {
protected:
    static StuckPrompt& Prompt() { return *Get<StuckPrompt>("HUD"); }
    static float ButtonScale() { return At("HUD/RestartButton")->transform()->localScale().x; }
};

TEST_F(StuckPromptTest, AWedgedTractorIsPointedAtTheRestartWhichClearsThePrompt) {
    OpenTrack({}, "TrackWedge", LevelUiFixtureDir() + "/Levels.csv");
    ASSERT_TRUE(At("HUD")->GetComponent<StuckPrompt>()) << "the HUD has a StuckPrompt";

    ASSERT_TRUE(RunUntil([] { return CarX() > 17; }, 20, 1)) << "on to the slot, at x=" << CarX();
    EXPECT_FALSE(Prompt().showing()) << "a tractor making headway is not stuck";
    ASSERT_TRUE(RunUntil([] { return Prompt().showing(); }, 20, 1)) << "the prompt comes once the tractor is wedged; it is at x=" << CarX();
    EXPECT_GT(CarX(), 18.f);
    EXPECT_LT(CarX(), 22.f) << "caught at the slot";
    EXPECT_FALSE(Failed()) << "a wedge is no failure";
    EXPECT_TRUE(Shown("HUD/StuckLine"));
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        HoldPedal(1);
        Frames(1);
        largest = std::max(largest, ButtonScale());
    }
    EXPECT_GT(largest, 1.f) << "the restart button pulses";

    HoldPedal(0);
    Tap(kRestartButton);
    Frames(30);
    EXPECT_LT(CarX(), 16.f) << "back at the checkpoint before the slot";
    EXPECT_FALSE(Prompt().showing());
    EXPECT_FALSE(Shown("HUD/StuckLine"));
    EXPECT_FLOAT_EQ(ButtonScale(), 1.f);
}
