// The critically damped smoothing the motors and the coasting drag use.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/SmoothDamp.h"

// The closed form of critically damped motion from rest: x(t) = target + d (1 + w t) e^(-w t), w = 2 / T.
TEST(SmoothDamp, FollowsCriticallyDampedMotionAndNeverOvershoots) {
    const float dt = 0.02f, T = 10;
    float value = 0, velocity = 0;
    for (int step = 1; step <= 1000; ++step) {
        const float before = value;
        value = SmoothDamp(value, -200, velocity, T, dt);
        ASSERT_LE(value, before) << "moves towards the target every step";
        ASSERT_GE(value, -200) << "never passes the target";
        if (step == 250 || step == 500) {
            const float t = step * dt, w = 2 / T;
            const float expected = -200 + 200 * (1 + w * t) * std::exp(-w * t);
            EXPECT_NEAR(value, expected, 2.f) << "after " << t << " s";
        }
    }
}

TEST(SmoothDamp, LandsOnTheTargetWhenAStepWouldPassIt) {
    float velocity = -500;  // rushing down past a target just below
    EXPECT_EQ(SmoothDamp(1.f, 0.f, velocity, 0.1f, 0.02f), 0.f);
    EXPECT_EQ(velocity, 0.f);
    velocity = 0;
    EXPECT_EQ(SmoothDamp(8.f, 8.f, velocity, 5, 0.02f), 8.f) << "at the target it stays";
}
