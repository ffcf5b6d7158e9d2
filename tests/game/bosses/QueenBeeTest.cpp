/*
 * Tests the queen bee boss: how it meets the mage, calls bees during the chase, bobs in the air,
 * alternates claws with a spell, and answers black holes and frost. The shared fixture comes from
 * BeastFight, and the bee checks read the active pool members and compare their places with the
 * mage's. Time is counted in frames, so timers are checked by stepping a known number of them.
 * Tests that count bees after an earlier chase empty the pool first, so that old bees don't enter
 * the count.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "BeastFight.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/QueenBee.hpp"
#include "game/core/ui/UIManager.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class Queen : public BeastFight<QueenBee, 17> {
protected:
    engine::Vector3 Mage() const { return Player::instance->transform().position(); }
    // Every bee stands on a whole-metre spot -10..9 around the mage, at bee height.
    void ExpectAroundTheMage(const engine::Vector3& bee, const engine::Vector3& mage) {
        // The range is lopsided, twenty whole-metre places on each axis, and the thousandth of
        // slack absorbs rounding when the mage's position is taken off again.
        EXPECT_GE(bee.x - mage.x, -10.0f - 1.0e-3f);
        EXPECT_LE(bee.x - mage.x, 9.0f + 1.0e-3f);
        EXPECT_GE(bee.z - mage.z, -10.0f - 1.0e-3f);
        EXPECT_LE(bee.z - mage.z, 9.0f + 1.0e-3f);
        EXPECT_FLOAT_EQ(bee.y, 0.5f);
    }
};

// One way of meeting: bossAni chooses between sensor and distance, and cinematic says whether the
// clock must stop and the Defend pose must play.
struct QueenMeeting {
    const char* name;
    bool bossAni;
    float metres;
    bool meets;
    bool cinematic;
};

class QueenMeets : public Queen, public ::testing::WithParamInterface<QueenMeeting> {};

TEST_P(QueenMeets, WithTheCinematicThroughItsSensorOrWithoutWithinAHundredMetres) {
    const QueenMeeting& c = GetParam();
    record().bossAni = c.bossAni;
    MageAt(c.metres);
    Frames(1);
    EXPECT_EQ(boss().meetPlayer, c.meets);
    EXPECT_EQ(Clock(), c.cinematic ? 0.0f : 1.0f);
    EXPECT_EQ(boss().ani->GetBool("Defend"), c.cinematic);
    // A cinematic meeting doesn't chase yet, so the chase is expected at once only when the boss
    // has met the mage without one.
    EXPECT_EQ(ChasesTheMage(), c.meets && !c.cinematic);
}

// The rows bracket each limit: 20 and 40 metres for the sensor, 95 and 105 for the hundred metres.
// At 40 the distance rule would already meet, which shows that the cinematic goes by the sensor.
INSTANTIATE_TEST_SUITE_P(Ways, QueenMeets,
                         ::testing::Values(QueenMeeting{"CinematicInsideTheSensor", true, 20.0f, true, true},
                                           QueenMeeting{"CinematicWaitsOutsideIt", true, 40.0f, false, false},
                                           QueenMeeting{"DistanceInsideAHundredMetres", false, 95.0f, true, false},
                                           QueenMeeting{"DistanceWaitsBeyondThem", false, 105.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queen, TheCinematicHoldsTheClockInTheDefendPoseThenTheChaseBegins) {
    MageAt(20.0f);
    Frames(1);
    ASSERT_TRUE(boss().meetPlayer);
    EXPECT_TRUE(UIManager::instance->warningBossAppear->activeSelf());
    EXPECT_TRUE(boss().freeLookCamera->gameObject().activeSelf());
    Seconds(4.2f);
    EXPECT_TRUE(boss().nameTextCanvas->activeSelf());
    EXPECT_EQ(Clock(), 0.0f);
    // 6.2 seconds in total by now: the name was still up on a stopped clock at 4.2, and the scene
    // must be over here.
    Seconds(2.0f);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(boss().ani->GetBool("Defend"));
    EXPECT_FALSE(boss().freeLookCamera->gameObject().activeSelf());
    EXPECT_TRUE(ChasesTheMage());
    // In Normal mode the animator follows the game clock again; left otherwise, later clips would
    // play on through a stopped clock.
    EXPECT_EQ(boss().ani->updateMode, engine::AnimatorUpdateMode::Normal);
}

// The scene's interval is replaced at every reset: two bees come every second of the chase, at one spot.
TEST_F(Queen, WhileItChasesTwoBeesComeEverySecondAtOneSpotAroundTheMage) {
    // Any value other than one would do: switching the object off and on must overwrite it.
    boss().fixedSkillTimer = 7.0f;
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_EQ(boss().fixedSkillTimer, 1.0f);
    EXPECT_EQ(boss().skillTimer, 1.0f);
    MeetWithoutCinematic(20.0f);
    int frames = 0;
    // Frames are counted up to the first bee, with a cap of 120 (two seconds) so that a missing
    // call fails instead of hanging. The slack of 0.05 is three frames.
    while (Active("Bee") == 0 && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 1.0f, 0.05f);
    const std::vector<engine::Vector3> pair = ActiveAt("Bee");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], pair[1]);
    ExpectAroundTheMage(pair[0], Mage());
    // Two more calls fall into 2.1 seconds, so 2 + 2 * 2 = 6 bees.
    Seconds(2.1f);
    EXPECT_EQ(Active("Bee"), 6);
}

// Its sensor reaches farther here, so that it still sees the mage beyond 100 metres.
TEST_F(Queen, BeyondAHundredMetresOfItsTargetItCallsNothingAndKeepsItsHeight) {
    boss().rangeSensor->radius = 300.0f;
    MeetWithoutCinematic(20.0f);
    Seconds(0.5f);
    MageAt(150.0f);
    Seconds(0.2f);
    // Cleared only after the mage has been out of reach for a moment, so bees called during the
    // approach don't count.
    ObjectPooler::instance->DisableAll();
    const float height = boss().transform().position().y;
    Seconds(3.0f);
    EXPECT_EQ(Active("Bee"), 0);
    EXPECT_EQ(boss().transform().position().y, height);
}

TEST_F(Queen, ItBobsOnASineOfItsHoverClockOverWhateverHeightTheWalkerGives) {
    MeetWithoutCinematic(20.0f);
    for (int i = 0; i < 5; ++i) {
        Seconds(0.37f);
        // The height is the sine itself, with no ground height added: at a tempY of 0.37 it is
        // sin(0.74), about 0.67. Five waits of 0.37 make 1.85 seconds, hence the lower bound on
        // the clock below.
        EXPECT_NEAR(boss().transform().position().y, std::sin(2.0f * boss().tempY), 1.0e-5f);
    }
    EXPECT_GT(boss().tempY, 1.8f);
}

// Six claws, then the spell; the count starts again and the next claw follows on the next frame.
TEST_F(Queen, SixClawsThenASpellAndTheNextClawOnTheFrameAfter) {
    MeetWithoutCinematic(2.0f);
    int claws = 0;
    // Up to a minute of frames, and a claw is counted when the number rises by exactly one within
    // a frame.
    for (int i = 0; i < 60 * 60 && boss().attackCount < QueenBee::kClawsBeforeSpell; ++i) {
        const int before = boss().attackCount;
        Frames(1);
        if (boss().attackCount == before + 1) ++claws;
    }
    ASSERT_EQ(claws, 6);
    for (int i = 0; i < 60 * 10 && boss().attackCount != 0; ++i)
        Frames(1);
    ASSERT_EQ(boss().attackCount, 0);
    Frames(1);
    EXPECT_EQ(boss().attackCount, 1);
    EXPECT_EQ(boss().attackTimer, boss().attackDelay);
    // The count changes in the boss's own step, but the animator shows the clip a frame later.
    Frames(1);
    EXPECT_TRUE(boss().ani->IsInState("Cast Spell"));
}

TEST_F(Queen, TheSpellsSwarmIsSixBeesOverHalfASecondEachAtItsOwnSpot) {
    const engine::Vector3 mage = Mage();
    // The event that the spell's clip would send is raised directly, so the swarm is tested
    // without a fight.
    boss().AnimationEvent("Skill");
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    Seconds(0.25f);
    // Halfway through the swarm the count is given a range, since a bee may fall just before or
    // after this frame.
    EXPECT_GE(Active("Bee"), 2);
    EXPECT_LE(Active("Bee"), 4);
    Seconds(0.35f);
    const std::vector<engine::Vector3> swarm = ActiveAt("Bee");
    ASSERT_EQ(swarm.size(), 6u);
    std::set<std::pair<float, float>> spots;
    for (const engine::Vector3& bee : swarm) {
        ExpectAroundTheMage(bee, mage);
        spots.insert({bee.x, bee.z});
    }
    // Two bees may land on the same place by chance, so six different places would be too strict.
    EXPECT_GT(spots.size(), 1u);
}

TEST_F(Queen, ABlackHoleOnlyShowsThatItCannotTakeTheQueen) {
    Hit([](PlayerMagic& m) {
        m.isBlackhole = true;
        m.power = 500;
    });
    EXPECT_EQ(boss().hp, boss().fullHp);
    EXPECT_THAT(Texts(), ElementsAre("Gravity resist"));
    EXPECT_TRUE(boss().isAlive);
    // An unchanged size shows that no swallow has begun.
    EXPECT_EQ(boss().transform().localScale(), boss().originalScale);
}

// The frame is not stopped by a freeze: the calls and the bob go on while the clip and walker stand.
TEST_F(Queen, AFrozenQueenKeepsCallingAndBobbing) {
    MeetWithoutCinematic(20.0f);
    Seconds(0.3f);
    ASSERT_TRUE(FreezeWithFrost(5));
    ObjectPooler::instance->DisableAll();
    const float height = boss().transform().position().y;
    Seconds(2.1f);
    // Still zero after 2.1 seconds, so the freeze covered the whole wait in which the four bees
    // came.
    EXPECT_EQ(boss().ani->speed, 0.0f);
    EXPECT_GE(Active("Bee"), 4);
    EXPECT_NE(boss().transform().position().y, height);
}

}  // namespace
}  // namespace bosstest
