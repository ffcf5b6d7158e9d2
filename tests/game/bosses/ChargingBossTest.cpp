/*
 * Plays three bosses that rush or spin at the mage and checks that each special move starts, runs
 * and ends cleanly, also when a frost, a fall or a switch-off cuts it short. Charger adds a
 * killing blow to QuietFight, which is given the boss type and its stage and supplies the typed
 * boss. The moves hold waitUseSkill while they run, and the tests wait for that flag, the effect
 * objects or the colliders to change. Steps of a move that are still pending when it is cut are
 * the main concern: they must not touch the boss's next move or next life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/Babarian.hpp"
#include "game/bosses/OrkBoss.hpp"
#include "game/bosses/WolboLyn.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {
namespace {

// Has the same name as a helper in the caster tests; the unnamed namespace keeps the two apart
// when they are linked together.
int Active(const char* tag) {
    return testsupport::ActiveMembers(*ObjectPooler::instance, tag);
}

template <class Boss, int kStage>
class Charger : public QuietFight<Boss, kStage> {
protected:
    void Kill() {
        // The base class depends on the template parameters, so an unqualified Hit would not be
        // looked up in it. `this->` delays the lookup until the boss is known.
        this->Hit([](PlayerMagic& m) { m.power = 1000000; });
    }
};

// ---- WolboLyn ----

class WolboLynFight : public Charger<WolboLyn, 5> {};

TEST_F(WolboLynFight, AtTheMageItStrikesWhenItsBlowTimerRunsOutAndTheClipOpensAndShutsTheBlow) {
    MeetWithoutCinematic(1.5f);
    Seconds(0.1f);
    EXPECT_FALSE(ani().GetBool("Run"));
    EXPECT_FALSE(boss().pathAgent->canMove);
    Seconds(boss().fixedAttackDelay + 0.1f);
    // The blow may already be over by this frame. A refilled timer then proves it just as well as
    // the clip still playing.
    EXPECT_TRUE(ani().IsInState("Melee Right Attack 01") || boss().attackTimer > 0.0f);
    // The clip's events are sent by hand, so opening and shutting the blow is tested apart from
    // the timing of the animation.
    boss().AnimationEvent("OneHand");
    EXPECT_TRUE(boss().attackCollider->enabled());
    boss().AnimationEvent("EndAttack");
    EXPECT_FALSE(boss().attackCollider->enabled());
}

TEST_F(WolboLynFight, TheLeapRisesThreeMetresDrawsTheLineForARealSecondAndDashesToWhereTheMageStood) {
    MeetWithoutCinematic(6.0f);
    const float ground = boss().transform().position().y;
    // Stops 0.2 s before the leap is due, which shows that it does not come early; the next wait
    // then catches its first frame.
    Seconds(boss().fixedSkillTimer - 0.2f);
    ASSERT_FALSE(boss().waitUseSkill);
    ASSERT_TRUE(Until([this] { return boss().waitUseSkill; }, 0.5f));
    EXPECT_TRUE(ani().GetBool("Fly Idle"));
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    EXPECT_FALSE(boss().pathAgent->enabled());
    const engine::Vector3 stood = Player::instance->transform().position();

    ASSERT_TRUE(Until([this] { return boss().trail->gameObject().activeSelf(); }, 1.2f));  // the rise is over
    EXPECT_NEAR(boss().transform().position().y, ground + 3.0f, 0.01f);
    // The goal is fixed at the end of the rise, while the mage is still where it stood.
    EXPECT_EQ(boss().dir, stood);
    // Ten metres aside after the goal is fixed. A dash that followed the mage would now miss the
    // old place clearly.
    Player::instance->transform().SetPosition(stood + engine::Vector3(10.0f, 0.0f, 0.0f));
    const float lineAt = engine::Time::unscaledTime();
    ASSERT_TRUE(Until([this] { return boss().skillCollider->enabled(); }, 1.5f));
    // Measured in unscaled time from the line's appearance to the opening of the collider, which
    // marks the start of the dash.
    EXPECT_NEAR(engine::Time::unscaledTime() - lineAt, 1.0f, 0.05f);
    EXPECT_NEAR(boss().transform().position().y, ground + 3.0f, 0.01f);

    ASSERT_TRUE(Until([this] { return !boss().waitUseSkill; }, 0.3f));
    EXPECT_LT(engine::Distance(boss().transform().position(), stood), 0.01f);
    EXPECT_FALSE(boss().skillCollider->enabled());
    EXPECT_FALSE(ani().GetBool("Fly Idle"));
    EXPECT_FALSE(boss().trail->gameObject().activeSelf());
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_TRUE(boss().pathAgent->enabled());
    EXPECT_EQ(boss().skillTimer, boss().fixedSkillTimer);
}

// Nothing sensed at the rise's end: the dash goes where the mage stands.
TEST_F(WolboLynFight, ALeapWithNothingSensedDashesAtTheMage) {
    MeetWithoutCinematic(6.0f);
    Seconds(boss().fixedSkillTimer + 0.1f);
    ASSERT_TRUE(boss().waitUseSkill);
    // Switched off during the rise, before the goal is chosen, so the sensor has no target to
    // offer at that moment.
    boss().rangeSensor->SetEnabled(false);
    Seconds(1.1f);
    EXPECT_EQ(boss().dir, Player::instance->transform().position());
}

TEST_F(WolboLynFight, ABossThatFallsInMidLeapStaysWhereItFellWithItsWalkerOffAndTheLeapPutAway) {
    MeetWithoutCinematic(6.0f);
    Seconds(boss().fixedSkillTimer + 0.6f);  // half-way up
    ASSERT_TRUE(boss().waitUseSkill);
    Kill();
    ASSERT_FALSE(boss().isAlive);
    const engine::Vector3 fell = boss().transform().position();
    // Long enough for the rest of the rise, the second of the line and the dash. If any of them
    // went on, the boss would leave the place where it fell.
    Seconds(3.0f);
    EXPECT_EQ(boss().transform().position(), fell);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_FALSE(boss().skillCollider->enabled());
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_TRUE(ani().IsInState("Die"));
    EXPECT_EQ(SaveManager::instance->dialogueIndex, -1);
}

// Its set-up runs on its first frame only: a later run keeps the meeting and the timers, but never the ice
// or a leap the switch-off cut.
TEST_F(WolboLynFight, ALaterRunKeepsTheMeetingButComesBackThawedAndOnTheGround) {
    MeetWithoutCinematic(6.0f);
    Seconds(boss().fixedSkillTimer + 0.5f);
    ASSERT_TRUE(boss().waitUseSkill);
    // Five seconds of frost against one second switched off: the ice cannot have run out by
    // itself, so the new life has to clear it.
    FrostHit(5);
    boss().gameObject().SetActive(false);
    Seconds(1.0f);
    boss().gameObject().SetActive(true);
    EXPECT_TRUE(boss().meetPlayer);
    EXPECT_FALSE(boss().frozen);
    EXPECT_EQ(ani().speed, 1.0f);
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_EQ(boss().transform().position(), boss().originalpos);
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    const engine::Vector3 home = boss().transform().position();
    // Covers the time in which the cut leap would have reached its height of 3 m and dashed.
    Seconds(2.0f);  // the old life's dash never comes
    EXPECT_NE(boss().transform().position().y, home.y + 3.0f);
    EXPECT_FALSE(boss().skillCollider->enabled());
}

// ---- Babarian ----

class BabarianFight : public Charger<Babarian, 6> {};

TEST_F(BabarianFight, FromTenMetresOrMoreItThrowsAxesTurnedTowardTheMage) {
    // One metre beyond the limit of ten, so the boss throws instead of dashing.
    MeetWithoutCinematic(11.0f);
    ASSERT_TRUE(Until([] { return Active("Axe") > 0; }, boss().fixedAttackDelay + 2.0f));
    EXPECT_FALSE(boss().waitUseSkill);
    engine::GameObject* axe = testsupport::LastActiveMember(*ObjectPooler::instance, "Axe");
    ASSERT_NE(axe, nullptr);
    const engine::Vector3 way = Player::instance->transform().position() - axe->transform().position();
    const engine::Vector3 ahead = axe->transform().forward();
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    // Above 0.99 leaves about 8 degrees, measured along the ground because the axe flies level.
    EXPECT_GT(engine::Dot(engine::Normalized(engine::Vector3(way.x, 0.0f, way.z)), ahead), 0.99f);
}

TEST_F(BabarianFight, CloserItSpinsAfterTheMageForSixRealSecondsAtFifteenThenKeepsTen) {
    MeetWithoutCinematic(6.0f);
    ASSERT_TRUE(Until([this] { return boss().waitUseSkill; }, boss().fixedAttackDelay + 1.0f));
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    EXPECT_TRUE(ani().GetBool("Dash"));
    EXPECT_EQ(boss().pathAgent->maxSpeed, 15.0f);
    EXPECT_EQ(Active("Axe"), 0);
    const float started = engine::Time::unscaledTime();
    const engine::Quaternion turned = boss().transform().rotation();
    Seconds(0.5f);
    EXPECT_NE(boss().transform().rotation(), turned);
    // It started 6 m away, so being within 4 m after half a second shows that it moves while it
    // spins.
    EXPECT_LT(engine::Distance(boss().transform().position(), Player::instance->transform().position()), 4.0f);
    ASSERT_TRUE(Until([this] { return !boss().waitUseSkill; }, 6.0f));
    // Real seconds from the first frame of the dash, with 0.05 s allowed for frame edges.
    EXPECT_NEAR(engine::Time::unscaledTime() - started, 6.0f, 0.05f);
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_FALSE(ani().GetBool("Dash"));
    EXPECT_EQ(boss().pathAgent->maxSpeed, 10.0f);
}

TEST_F(BabarianFight, AGravityHitPutsTheDashEffectOutButTheDashRunsOn) {
    MeetWithoutCinematic(5.0f);
    ASSERT_TRUE(Until([this] { return boss().waitUseSkill; }, boss().fixedAttackDelay + 1.0f));
    // Only the effect and the pull change. The hold is checked again a second later, because the
    // dash has to last its time.
    Hit([](PlayerMagic& m) { m.isGravity = true; });
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_TRUE(boss().gravity);
    Seconds(1.0f);
    EXPECT_TRUE(boss().waitUseSkill);
}

// The thaw ends the dash; the first dash's pending end leaves the next dash alone.
TEST_F(BabarianFight, AFrostThawEndsTheDashAndTheOldEndNeverCutsTheNextOne) {
    MeetWithoutCinematic(5.0f);
    ASSERT_TRUE(Until([this] { return boss().waitUseSkill; }, boss().fixedAttackDelay + 1.0f));
    const float firstAt = engine::Time::unscaledTime();
    FrostHit(1);
    Seconds(1.1f);
    EXPECT_FALSE(boss().frozen);
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_EQ(boss().pathAgent->maxSpeed, 10.0f);
    ASSERT_TRUE(Until([this] { return boss().waitUseSkill; }, boss().fixedAttackDelay + 1.0f));  // the second
    // The first dash would have ended at 6 s. The second cannot have begun before 1.1 s, so its
    // own end lies beyond 7.1 s, and a dash that stops by 6.3 s was cut by the old end.
    while (engine::Time::unscaledTime() - firstAt < 6.3f)  // past the first dash's six seconds
        Frames(1);
    EXPECT_TRUE(boss().waitUseSkill);
    EXPECT_EQ(boss().pathAgent->maxSpeed, 15.0f);
}

TEST_F(BabarianFight, ACompanionsBlowMovesItsBarButNeverKills) {
    CompanionBlow(0);
    // The bar follows the hit points over some frames, so it gets half a second to move.
    Seconds(0.5f);
    EXPECT_LT(boss().hpBar->fillAmount(), 1.0f);
    // With a single point left, a blow that could kill would do so here.
    boss().currentHp = 1.0f;
    CompanionBlow(1);
    EXPECT_TRUE(boss().isAlive);
}

// ---- OrkBoss ----

class OrkBossFight : public Charger<OrkBoss, 7> {};

// Follows one full round: the spin that ignores magic but not the dagger, the stun in which magic
// counts, and the next spin.
TEST_F(OrkBossFight, AtTheMageItSpinsUntouchedByMagicThenStandsStunnedAndSpinsAgain) {
    MeetWithoutCinematic(1.5f);
    Seconds(0.1f);
    ASSERT_TRUE(boss().skillEffect->activeSelf());
    EXPECT_TRUE(ani().GetBool("Spin Attack"));
    EXPECT_EQ(ani().speed, 2.0f);
    // Clears the pool, so that the empty list of texts speaks for the next hit alone.
    ObjectPooler::instance->DisableAll();
    Hit([](PlayerMagic& m) { m.power = 300; });
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    EXPECT_TRUE(Texts().empty());
    Dagger();
    EXPECT_LT(boss().currentHp, boss().fullHp);

    Seconds(boss().fixedAttackTime);
    ASSERT_TRUE(boss().stun);
    EXPECT_TRUE(boss().waitUseSkill);
    EXPECT_TRUE(ani().GetBool("Stunned"));
    EXPECT_TRUE(boss().stunEffect->activeSelf());
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_EQ(ani().speed, 1.0f);
    const float before = boss().currentHp;
    Hit([](PlayerMagic& m) { m.power = 300; });
    // The same 300 that did nothing during the spin now count in full.
    EXPECT_EQ(boss().currentHp, before - 300.0f);

    Seconds(boss().fixedStunTimer + 0.05f);
    EXPECT_FALSE(ani().GetBool("Stunned"));
    // The stun ends in two steps: the pose goes after fixedStunTimer, the flag itself a second
    // later.
    EXPECT_TRUE(boss().stun);
    Seconds(1.0f);
    EXPECT_FALSE(boss().stun);
    EXPECT_TRUE(boss().skillEffect->activeSelf());  // at the goal it spins again at once
}

TEST_F(OrkBossFight, AFrostHitEndsTheStunAndTheOldStunsStepsLeaveTheNextStunAlone) {
    MeetWithoutCinematic(1.5f);
    Seconds(boss().fixedAttackTime + 0.2f);
    ASSERT_TRUE(boss().stun);
    FrostHit(1);
    EXPECT_FALSE(boss().stun);
    EXPECT_FALSE(boss().waitUseSkill);
    EXPECT_FALSE(boss().stunEffect->activeSelf());
    Seconds(1.1f);  // thawed: it spins again at the goal, then stuns again
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    Seconds(boss().fixedAttackTime);
    ASSERT_TRUE(boss().stun);
    const float stunnedAt = engine::Time::unscaledTime();
    // The first stun's steps fall due now; the second stun runs its full time.
    while (engine::Time::unscaledTime() - stunnedAt < boss().fixedStunTimer - 0.1f) {
        // Checked on every frame, as a step of the first stun could end the pose at any of them.
        // The loop stops 0.1 s before the second stun's own end.
        Frames(1);
        ASSERT_TRUE(ani().GetBool("Stunned"));
    }
}

TEST_F(OrkBossFight, ItsMagicRaisesThreePoolsOfPollutionAroundTheMage) {
    // With the mage at 10 on both axes, offsets from -10 to +9 give the bounds 0 and 19 checked
    // below.
    Player::instance->transform().SetPosition({10.0f, 0.0f, 10.0f});
    boss().AnimationEvent("Magic");
    ASSERT_EQ(Active("PollutionGround"), OrkBoss::kPools);
    std::vector<engine::GameObject*> pools;
    for (int i = 0; i < ObjectPooler::instance->transform().childCount(); ++i) {
        engine::GameObject& member = ObjectPooler::instance->transform().GetChild(i)->gameObject();
        if (member.name() == "PollutionGround" && member.activeSelf()) pools.push_back(&member);
    }
    for (const engine::GameObject* pool : pools) {
        const engine::Vector3 at = pool->transform().position();
        EXPECT_GE(at.x, 0.0f);
        EXPECT_LE(at.x, 19.0f);
        EXPECT_GE(at.z, 0.0f);
        EXPECT_LE(at.z, 19.0f);
        EXPECT_FLOAT_EQ(at.y, 0.1f);
    }
}

// A boss that falls mid-spin leaves no spinning hit behind, and its next life takes magic again.
TEST_F(OrkBossFight, AFallMidSpinPutsTheSpinOutAndTheNextLifeTakesMagic) {
    MeetWithoutCinematic(1.5f);
    Seconds(0.1f);
    ASSERT_TRUE(boss().skillEffect->activeSelf());
    boss().currentHp = 1.0f;
    // Magic does nothing during the spin, so the dagger has to bring the fall about.
    while (boss().isAlive)
        Dagger();
    EXPECT_FALSE(boss().skillEffect->activeSelf());
    EXPECT_EQ(ani().speed, 1.0f);
    EXPECT_TRUE(ani().IsInState("Die") || ani().GetBool("Die"));
    Seconds(2.0f);
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    // Ten points of magic must count in full: the spin's immunity may not pass into the new life.
    Hit([](PlayerMagic& m) { m.power = 10; });
    EXPECT_EQ(boss().currentHp, boss().fullHp - 10.0f);
}

}  // namespace
}  // namespace bosstest
