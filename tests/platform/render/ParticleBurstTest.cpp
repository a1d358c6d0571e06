/*
 * A scene with one particle burst is run frame by frame with fixed time steps, and the draw calls
 * recorded by the null renderer are inspected. The burst starts as the scene loads, ages with game
 * time, and at the end of its lifetime destroys its object unless told to keep it.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleBurst.h"

namespace {
// With both speeds at 0, gravity alone moves the particles, so their common centre can be worked
// out exactly.
const char* kPuff = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Puff", "position": [1, 2, 0], "components": [
     {"type": "ParticleBurst", "count": 12, "lifetime": 1, "gravity": 10, "speedMin": 0, "speedMax": 0,
      "colors": ["#ff0000", "#00ff00"]}]}]})";

class ParticleBurstTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The seed must be set before the scene loads, since the burst is made during loading.
        Random::InitState(7);
        LoadScene(kPuff);
        puff = GameObject::Find("Puff");
    }
    Ref<GameObject> puff;  // empty once the burst has destroyed its object
};

TEST_F(ParticleBurstTest, BurstsWhenShownAndDestroysItsObjectWhenDone) {
    ParticleBurst* burst = puff->GetComponent<ParticleBurst>();
    EXPECT_EQ(burst->aliveCount(), 12);
    Frames(1, 0.1f);
    ASSERT_EQ(null->calls().size(), 1u);
    EXPECT_EQ(null->calls()[0].count, 12);
    // Nine frames make 0.9 s, still within the lifetime of 1 s; two more make 1.1 s and end it.
    Frames(8, 0.1f);
    EXPECT_TRUE(puff);
    Frames(2, 0.1f);
    EXPECT_FALSE(puff);
    EXPECT_TRUE(null->calls().empty());
}

TEST_F(ParticleBurstTest, FallsAndFadesOverItsLifetime) {
    // After n = 5 steps the fall is 10 * 0.01 * 15 = 1.5, so y is 0.5. Moving before accelerating
    // would give 1.0 instead. Half the lifetime has passed, so alpha is 0.5.
    Frames(5, 0.1f);
    ASSERT_EQ(null->calls().size(), 1u);
    const auto& c = null->calls()[0];
    // Velocity first, then position, each step: y = 2 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(c.centre.y, 2 - 10 * 0.01f * 15, 1e-4f);
    EXPECT_NEAR(c.centre.x, 1, 1e-4f);
    EXPECT_NEAR(c.alpha, 0.5f, 1e-4f);
}

TEST_F(ParticleBurstTest, StandsStillWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    // Unpaused, these 100 frames would be 10 s, ten lifetimes over.
    Frames(100, 0.1f);
    EXPECT_TRUE(puff);
    EXPECT_EQ(puff->GetComponent<ParticleBurst>()->aliveCount(), 12);
    Time::SetTimeScale(1);
    Frames(11, 0.1f);
    EXPECT_FALSE(puff);
}

TEST_F(ParticleBurstTest, KeptBurstsCanPlayAgain) {
    ParticleBurst* burst = puff->GetComponent<ParticleBurst>();
    burst->destroyWhenDone = false;
    Frames(11, 0.1f);
    EXPECT_TRUE(puff);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(null->calls().empty());
    // Shown again (the victory screen activating its confetti), it bursts again.
    puff->SetActive(false);
    // Turning the object on again restarts the burst with its full count, without a call to Play.
    puff->SetActive(true);
    EXPECT_EQ(burst->aliveCount(), 12);
    ASSERT_TRUE(burst->CallOperation("Play"));
    Frames(1, 0.1f);
    EXPECT_EQ(null->calls().size(), 1u);
}
}  // namespace
