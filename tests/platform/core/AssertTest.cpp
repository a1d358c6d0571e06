#include <gtest/gtest.h>

#include "platform/core/Assert.h"

// One test for both builds: which one runs is the build's choice, and each
// half checks what that build promises.
TEST(Assert, StopsTheDevBuildNamingTheConditionAndCostsReleaseNothing) {
    int evaluated = 0;
    HAYRIDE_ASSERT(++evaluated == 1);
#ifdef NDEBUG
    EXPECT_EQ(evaluated, 0) << "a release build does not evaluate the condition";
#else
    EXPECT_EQ(evaluated, 1) << "a true condition is evaluated once and lets the program on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(HAYRIDE_ASSERT(evaluated == 2), "AssertTest.cpp:[0-9]+: assertion failed: evaluated == 2");
#endif
}
