// The frame pacer's sleep: the rest of one refresh after a quick frame, none
// after a frame that took a refresh or more (the swap waited for vsync), and
// 60 Hz when the display does not say its rate.
#include <gtest/gtest.h>

#include "platform/run/FramePacer.h"

TEST(FramePacer, SleepsTheRestOfOneRefresh) {
    struct Case {
        double took;  // seconds the frame took
        int hz;
        double sleep;
    };
    const Case cases[] = {
        {0.002, 60, 1.0 / 60 - 0.002},  // a swap that did not wait
        {0.002, 144, 1.0 / 144 - 0.002},
        {0.002, 0, 1.0 / 60 - 0.002},   // the display does not say
        {1.0 / 60, 60, 0},              // the swap waited for vsync
        {0.05, 60, 0},                  // a slow frame is not slowed further
        {-0.001, 60, 0},                // a clock that went back
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FramePacer::SleepAfter(10.0, 10.0 + c.took, c.hz), c.sleep, 1e-9) << c.took << " s at " << c.hz << " Hz";
    }
}
