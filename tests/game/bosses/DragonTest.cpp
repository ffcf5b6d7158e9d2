/*
 * Runs the Dragon's two skills, its black-hole intake and its death on simulated frames. A test
 * forces a skill by writing a small value into its countdown, then steps until skillUseIng or the
 * breath's hit object changes state. Both skills share skillUseIng and the animator, so the tests
 * watch that they take turns and that the clip speed comes back to 1. The balls and the breath's
 * hit object wait for clip events, which is why a frozen and a dead dragon are checked too.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>

#include "BeastFight.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/bosses/Dragon.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class DragonBoss : public BeastFight<Dragon, 19> {
protected:
    // Steps until `holds`, at most `limit` seconds; the seconds it took.
    float Until(const std::function<bool()>& holds, float limit) {
        // The condition is read before each step, so one that already holds returns 0. A timeout
        // is not a failure here: a limit of 3.0f stops after 180 frames and returns 3.0, so the
        // caller has to check the state afterwards.
        int frames = 0;
        for (; frames < static_cast<int>(limit * 60.0f) && !holds(); ++frames)
            Frames(1);
        return frames / 60.0f;
    }
};

TEST_F(DragonBoss, TheSpellHoldsTheDragonUntilItsEventLaunchesEightBallsFromItsFirePoint) {
    MeetWithoutCinematic(3.0f);
    // At 60 frames a second 0.05 s is three frames, so the five below are enough to run the timer
    // out and start the skill.
    boss().skillTimer = 0.05f;
    Frames(5);
    ASSERT_TRUE(boss().skillUseIng);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_EQ(boss().skillTimer, 999.0f);
    EXPECT_EQ(Active("DragonBall"), 0);
    Until([this] { return !boss().skillUseIng; }, 3.0f);
    EXPECT_FALSE(boss().skillUseIng);
    const std::vector<engine::Vector3> balls = ActiveAt("DragonBall");
    ASSERT_EQ(balls.size(), static_cast<std::size_t>(Dragon::kBalls));
    // Launched from the fire point: each lob has only just left it.
    for (const engine::Vector3& ball : balls)
        EXPECT_LT(engine::Distance(ball, boss().firePoint->position()), 1.0f);
    EXPECT_EQ(boss().skillTimer, boss().fixedSkillTimer);
    EXPECT_TRUE(boss().pathAgent->enabled());
}

TEST_F(DragonBoss, TheBreathPlaysAtAQuarterSpeedWithItsHitObjectBetweenItsEvents) {
    MeetWithoutCinematic(3.0f);
    boss().skillTimer2 = 0.05f;
    Frames(5);
    ASSERT_TRUE(boss().skillUseIng);
    EXPECT_EQ(boss().ani->speed, Dragon::kBreathClipSpeed);
    // Counting starts after the five frames above, so up to 5/60 = 0.083 s of the wait is already
    // gone, which the tolerance of 0.1 s absorbs.
    const float opens = Until([this] { return boss().breathAttack->activeSelf(); }, 3.0f);
    EXPECT_NEAR(opens, 0.8f, 0.1f);  // the event at 0.2 s of the clip, played four times slower
    Until([this] { return !boss().breathAttack->activeSelf(); }, 6.0f);
    EXPECT_FALSE(boss().skillUseIng);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_EQ(boss().skillTimer2, boss().fixedSkillTimer2);
}

// Both timers run out in one frame: the spell plays first and the breath follows it, so that no breath is
// lost to the spell with its clip left slowed.
TEST_F(DragonBoss, TwoSkillsDueInOneFrameComeOneAfterTheOtherAndTheClipEndsAtFullSpeed) {
    MeetWithoutCinematic(3.0f);
    boss().skillTimer = 0.05f;
    boss().skillTimer2 = 0.05f;
    Frames(5);
    ASSERT_TRUE(boss().skillUseIng);
    EXPECT_EQ(boss().skillTimer, 999.0f);
    // Below zero and not 999: the breath is still due and has not started, which lets it follow in
    // the frame after the spell ends.
    EXPECT_LT(boss().skillTimer2, 0.0f);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    Until([this] { return !boss().skillUseIng; }, 3.0f);
    EXPECT_EQ(Active("DragonBall"), Dragon::kBalls);
    Frames(1);
    EXPECT_TRUE(boss().skillUseIng);
    EXPECT_EQ(boss().skillTimer2, 999.0f);
    EXPECT_EQ(boss().ani->speed, Dragon::kBreathClipSpeed);
    Until([this] { return !boss().skillUseIng; }, 6.0f);
    EXPECT_EQ(boss().ani->speed, 1.0f);
}

TEST_F(DragonBoss, AFrozenDragonsSkillStartsOnTimeAndItsEventWaitsForTheThaw) {
    MeetWithoutCinematic(3.0f);
    ASSERT_TRUE(FreezeWithFrost(2));
    boss().skillTimer = 0.05f;
    Frames(5);
    EXPECT_TRUE(boss().skillUseIng);
    // About 1.6 s after the freeze there is still no ball; two seconds later the held event has
    // fired.
    Seconds(1.5f);
    EXPECT_EQ(Active("DragonBall"), 0);
    Seconds(2.0f);
    EXPECT_EQ(Active("DragonBall"), Dragon::kBalls);
}

TEST_F(DragonBoss, ABlackHoleAlwaysHurtsTheDragonWithItsResistTextUnlessItAlsoPulls) {
    Hit([](PlayerMagic& m) {
        m.isBlackhole = true;
        m.power = 80;
    });
    EXPECT_FLOAT_EQ(boss().hp, boss().fullHp - 80.0f);
    EXPECT_THAT(Texts(), ElementsAre("Gravity resist", "80"));
    EXPECT_TRUE(boss().isAlive);
    // Gives the first hit's texts time to go, since a leftover one would break the Not(Contains)
    // below.
    Seconds(1.0f);
    Hit([](PlayerMagic& m) {
        m.isBlackhole = true;
        m.isGravity = true;
        m.power = 20;
    });
    EXPECT_FLOAT_EQ(boss().hp, boss().fullHp - 100.0f);
    EXPECT_THAT(Texts(), Not(Contains("Gravity resist")));
    EXPECT_TRUE(boss().gravity);
}

TEST_F(DragonBoss, ADeathMidBreathShutsTheBreathRestoresTheClipAndLeavesDust) {
    MeetWithoutCinematic(3.0f);
    boss().skillTimer2 = 0.05f;
    Until([this] { return boss().breathAttack->activeSelf(); }, 3.0f);
    ASSERT_TRUE(boss().breathAttack->activeSelf());
    // Clears the pool so that the one Dust counted below comes from the death.
    ObjectPooler::instance->DisableAll();
    Kill();
    EXPECT_FALSE(boss().breathAttack->activeSelf());
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_EQ(Active("Dust"), 1);
    // An event that still arrives from the clip after death must not open the breath again.
    boss().AnimationEvent("FireStart");
    EXPECT_FALSE(boss().breathAttack->activeSelf());
}

}  // namespace
}  // namespace bosstest
