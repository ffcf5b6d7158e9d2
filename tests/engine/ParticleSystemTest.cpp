/*
 * Runs a parent effect and its child through whole world frames and checks their play state, clock
 * and emission count. The fixture builds the pair anew for each test, and Frames advances the
 * world by 0.25 seconds a frame unless told otherwise. Expected times and counts therefore follow
 * from frames, step length and rate.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/fx/ParticleSystem.hpp"

using namespace engine;

namespace {

// An effect with one child effect, both playing on being switched on.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest()
        : effect(world.CreateGameObject("effect").AddComponent<ParticleSystem>()),
          child(world.CreateGameObject("spark", &effect.transform()).AddComponent<ParticleSystem>()) {}
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }
    // Must stay declared before the two references: members are initialised in declaration order,
    // and both references are made from this world.
    World world;
    ParticleSystem& effect;
    ParticleSystem& child;
};

TEST_F(ParticleSystemTest, StopsByItselfAfterItsDurationUnlessLooping) {
    effect.loop = false;
    effect.duration = 1.0f;
    effect.emission.rateOverTime = 10.0f;
    child.duration = 1.0f;
    Frames(3);
    EXPECT_TRUE(effect.isPlaying());
    // Time goes from 0.75 to 1.05 s, but emission ends at 1.0 s, so 10 per second gives exactly
    // 10.
    Frames(1, 0.3f);  // runs past the end
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.isStopped());
    EXPECT_EQ(effect.emittedCount(), 10);  // nothing is emitted past the end
    EXPECT_TRUE(child.isPlaying());        // looping
    Frames(4);
    EXPECT_FALSE(effect.isPlaying());
    // The eight frames total 2.05 s, which wraps twice around the child's 1 s loop.
    EXPECT_NEAR(child.time(), 0.05f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenWhenAsked) {
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    effect.Play(false);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    child.gameObject().SetActive(false);
    effect.Play(true);
    EXPECT_FALSE(child.isPlaying());  // an inactive effect cannot play
    child.gameObject().SetActive(true);
    effect.Stop(true);
    // Pausing a stopped effect must leave it stopped rather than turn it into a paused one.
    effect.Pause(true);
    EXPECT_TRUE(effect.isStopped());
    effect.Play(true);
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleSystemTest, SwitchingOnRestartsAndSwitchingOffStops) {
    Frames(2);
    EXPECT_FLOAT_EQ(effect.time(), 0.5f);
    effect.gameObject().SetActive(false);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    effect.gameObject().SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.time(), 0.0f);
    EXPECT_EQ(effect.emittedCount(), 0);

    // The flag also governs later activations; the child obeys its own flag and restarts alone.
    effect.playOnAwake = false;
    effect.gameObject().SetActive(false);
    effect.gameObject().SetActive(true);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleSystemTest, PauseHoldsTimeAndPlayResumes) {
    Frames(1);
    effect.Pause(false);
    Frames(2);
    EXPECT_TRUE(effect.isPaused());
    EXPECT_FLOAT_EQ(effect.time(), 0.25f);
    effect.Play(false);
    Frames(1);
    EXPECT_FLOAT_EQ(effect.time(), 0.5f);
}

TEST_F(ParticleSystemTest, EmissionFollowsItsRateAndClockMode) {
    effect.emission.rateOverTime = 0.0f;
    child.emission.rateOverTime = 8.0f;
    child.useUnscaledTime = true;
    Time::SetTimeScale(0.0f);
    // One unscaled second passes: the child emits 8 while the effect's scaled clock stands still.
    Frames(4);
    EXPECT_EQ(effect.emittedCount(), 0);
    EXPECT_FLOAT_EQ(effect.time(), 0.0f);
    EXPECT_EQ(child.emittedCount(), 8);
    Time::SetTimeScale(1.0f);
    effect.emission.rateOverTime = 4.0f;
    Frames(2);
    EXPECT_EQ(effect.emittedCount(), 2);
}

}  // namespace
