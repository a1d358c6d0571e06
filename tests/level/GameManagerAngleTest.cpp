// Folding piece angles into one turn.
#include <gtest/gtest.h>

#include "level/GameManager.h"

// A table of angles from -370 to 720 shows that Clamp0360 folds in both directions, with 360
// itself landing on 0.
TEST(GameManagerClamp0360, FoldsAnglesIntoOneTurn) {
    const struct {
        float in, out;
    } cases[] = {{370, 10}, {360, 0}, {0, 0}, {-10, 350}, {720, 0}, {-360, 0}, {-370, 350}, {359.5f, 359.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(GameManager::Clamp0360(c.in), c.out, 1e-3f) << "angle " << c.in;
    }
}
