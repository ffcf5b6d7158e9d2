/*
 * Runs the two flying bosses, Horn at stage 8 and ElfBoss at stage 9, through a world stepped
 * frame by frame, and checks attack order, marker placement, hovering, timers and death. The
 * fixtures take their stage from `QuietFight` and give the mage a huge health pool. A typical test
 * calls `MeetWithoutCinematic`, then either lets time pass or raises an animation event by hand,
 * and reads the outcome from the boss's fields and from the active members of the object pool.
 * Events act within the call, so positions read before the next frame are spawn positions.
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
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/ElfBoss.hpp"
#include "game/bosses/Horn.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {
namespace {

int Active(const char* tag) {
    return testsupport::ActiveMembers(*ObjectPooler::instance, tag);
}

// Walks the pool's direct children and keeps those whose name equals the tag and that are active,
// so idle pooled objects are left out. The pointers are borrowed from the pool.
std::vector<engine::GameObject*> ActiveNamed(const char* tag) {
    std::vector<engine::GameObject*> found;
    const engine::Transform& pool = ObjectPooler::instance->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
        engine::GameObject& member = pool.GetChild(i)->gameObject();
        if (member.name() == tag && member.activeSelf()) found.push_back(&member);
    }
    return found;
}

// The mage also outlasts any rain.
template <class Boss, int kStage>
class Flyer : public QuietFight<Boss, kStage> {
protected:
    // The base set-up comes first because the next lines dereference `Player::instance`.
    void SetUp() override {
        QuietFight<Boss, kStage>::SetUp();
        Player::instance->currentHp = 1.0e9f;
        Player::instance->fullHp = 1.0e9f;
    }
};

// ---- The attack cycle, both bosses ----

constexpr const char* kBlow = "Fly Melee Right Attack 01";
// `Attacks` compares the animator's state with this name and `kBlow`, so both must match the state
// names exactly or the attack goes unseen.
constexpr const char* kShot = "Fly Longbow Shoot Attack 01";

// The attacks as the animator enters them, blows as 'b' and shots as 's', until `count` are seen.
template <class Fight>
std::string Attacks(Fight& fight, engine::Animator& ani, std::size_t count) {
    std::string seen;
    // Holds whether the last frame was already in an attack, so a clip of many frames adds one
    // letter. Idle, blow, blow, idle, shot gives "bs"; a shot that followed a blow with no other
    // state between them would not be counted.
    bool inAttack = false;
    // The cap is 7200 frames, two minutes at sixty a second. A boss that stops attacking then
    // yields a string shorter than `count`, and the caller's comparison fails instead of hanging.
    for (int frame = 0; frame < 120 * 60 && seen.size() < count; ++frame) {
        fight.Step();
        const bool blow = ani.IsInState(kBlow);
        const bool shot = ani.IsInState(kShot);
        if ((blow || shot) && !inAttack) seen += blow ? 'b' : 's';
        inAttack = blow || shot;
    }
    return seen;
}

// The free template `Attacks` advances whichever fight it is given through this public `Step`.
class HornFight : public Flyer<Horn, 8> {
public:
    void Step() { Frames(1); }
};

class ElfBossFight : public Flyer<ElfBoss, 9> {
public:
    void Step() { Frames(1); }
};

TEST_F(HornFight, FromAFreshResetItStrikesSixTimesThenShootsThenFiveBlowsAndAShot) {
    MeetWithoutCinematic(1.5f);
    // The count is 6 + 1 + 5 + 1 = 13, which reaches the second shot and so shows that the round
    // after a reset is one blow longer than the next.
    EXPECT_EQ(Attacks(*this, ani(), 13), "bbbbbbsbbbbbs");
}

TEST_F(ElfBossFight, FromAFreshResetItStrikesTenTimesThenShootsThenNineBlowsAndAShot) {
    MeetWithoutCinematic(1.0f);
    // Here it is 10 + 1 + 9 + 1 = 21, again ending on the second shot.
    EXPECT_EQ(Attacks(*this, ani(), 21), "bbbbbbbbbbsbbbbbbbbbs");
}

// ---- Horn ----

TEST_F(HornFight, ItsShotLeavesTheMuzzleTowardTheMagesMuzzleAlsoUpward) {
    MeetWithoutCinematic(3.0f);
    // Raising the mage by 12 gives the line of fire a clear slope, so a shot aimed only along the
    // ground would fail the last two checks.
    Player::instance->transform().SetPosition(Player::instance->transform().position() + engine::Vector3(0.0f, 12.0f, 0.0f));
    // A negative timer makes the refill visible: the event itself has to bring it back to
    // `fixedAttackDelay`.
    boss().attackTimer = -5.0f;
    boss().AnimationEvent("Shoot");
    EXPECT_EQ(boss().attackTimer, boss().fixedAttackDelay);
    const std::vector<engine::GameObject*> shots = ActiveNamed("HornProjedtile");
    ASSERT_EQ(shots.size(), 1u);
    const engine::Vector3 from = shots[0]->transform().position();
    EXPECT_LT(engine::Distance(from, boss().firePoint->transform().position()), 1e-3f);
    // Aim is measured to the mage's `firePoint`, not to the mage's own position. A dot product
    // above 0.999 allows about two and a half degrees.
    const engine::Vector3 way = engine::Normalized(Player::instance->firePoint->position() - from);
    EXPECT_GT(engine::Dot(shots[0]->transform().forward(), way), 0.999f);
    EXPECT_GT(shots[0]->transform().forward().y, 0.3f);
}

TEST_F(HornFight, ItsSkillSparklesThenRainsEightMarkersHalfARealSecondApartAroundItsTarget) {
    MeetWithoutCinematic(3.0f);
    // The rain is placed around `target`, so a frame runs and the target is asserted before the
    // event.
    Frames(1);
    ASSERT_TRUE(boss().target);
    boss().AnimationEvent("Skill");
    EXPECT_EQ(Active("Sparkle"), 1);
    // Markers fall at 0, 0.5, 1.0 seconds and so on. At 0.1 there is one, at 1.1 there are three,
    // and at 3.7 the eighth, due at 3.5, is down.
    Seconds(0.1f);
    EXPECT_EQ(Active("EnemyTarget"), 1);
    Seconds(1.0f);
    EXPECT_EQ(Active("EnemyTarget"), 3);
    Seconds(2.6f);
    const std::vector<engine::GameObject*> markers = ActiveNamed("EnemyTarget");
    ASSERT_GE(markers.size(), 7u);  // the first may have gone off by now
    const engine::Vector3 around = boss().target->transform().position();
    for (const engine::GameObject* marker : markers) {
        const engine::Vector3 at = marker->transform().position();
        EXPECT_LE(std::abs(at.x - around.x), 5.5f);
        EXPECT_LE(std::abs(at.z - around.z), 5.5f);
        EXPECT_FLOAT_EQ(at.y, 1.0f);
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "EnemyLightning");
    }
}

TEST_F(HornFight, AMarkerCallWithNothingSensedPlacesNothing) {
    MeetWithoutCinematic(3.0f);
    boss().rangeSensor->SetEnabled(false);
    Frames(1);
    boss().AnimationEvent("Skill");
    // Four seconds outlast the whole rain of eight markers, so a late one would still be caught.
    Seconds(4.0f);
    EXPECT_EQ(Active("EnemyTarget"), 0);
}

TEST_F(HornFight, ItHoversOnItsSineAlsoBeforeTheMeetingButNotWhileTheDistanceTestEndsTheFrame) {
    Seconds(0.2f);
    // Both start outside the 0 to 2 range of 1 + sin, so the first sample replaces them. The
    // samples must then come close to both ends, which a still or barely moving boss could not do.
    float low = 10.0f;
    float high = -10.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const float y = boss().transform().position().y;
        EXPECT_NEAR(y, 1.0f + std::sin(2.0f * boss().tempY), 1e-4f);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_FALSE(boss().meetPlayer);
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 1.9f);

    SaveManager::instance->bossAni = false;  // beyond its meeting distance now
    MageAt(90.0f);
    // One frame brings the distance test into force before the height is taken. From then on the
    // height is not written at all, which is why the comparison is exact.
    Frames(1);
    const float held = boss().transform().position().y;
    Seconds(0.5f);
    EXPECT_EQ(boss().transform().position().y, held);
}

TEST_F(HornFight, ACompanionsBlowMovesItsBarButNeverKills) {
    Frames(1);  // its own set-up comes with its first frame
    CompanionBlow(0);
    Seconds(0.5f);
    EXPECT_LT(boss().hpBar->fillAmount(), 1.0f);
    // With one point left, the next blow has almost nothing to take, so survival shows that
    // companion damage does not end the fight.
    boss().currentHp = 1.0f;
    CompanionBlow(1);
    EXPECT_TRUE(boss().isAlive);
}

TEST_F(HornFight, TheFallenHornStaysAtTheHeightItFellAt) {
    MeetWithoutCinematic(3.0f);
    Seconds(0.4f);
    boss().currentHp = 1.0f;
    Hit([](PlayerMagic& m) { m.power = 5; });
    // Read right after the killing hit, with no frame between, so this is the height of the fall
    // itself. The check below keeps the test from passing on a boss that was already on the
    // ground.
    const float fell = boss().transform().position().y;
    EXPECT_GT(fell, 0.05f);
    Seconds(2.0f);
    EXPECT_EQ(boss().transform().position().y, fell);
    EXPECT_EQ(SaveManager::instance->dialogueIndex, 1);
}

// Its set-up runs on its first frame only: a later run keeps the meeting and its place in the cycle, but
// never the ice.
TEST_F(HornFight, ALaterRunKeepsTheMeetingAndTheCycleButComesBackThawed) {
    MeetWithoutCinematic(1.5f);
    // Three attacks put the boss partway through its cycle, so a restarted cycle would show as
    // another `attackCount`.
    Attacks(*this, ani(), 3);
    const int count = boss().attackCount;
    FrostHit(5);
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_TRUE(boss().meetPlayer);
    EXPECT_EQ(boss().attackCount, count);
    EXPECT_FALSE(boss().frozen);
    EXPECT_EQ(ani().speed, 1.0f);
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    Seconds(3.0f);
    EXPECT_NE(boss().attackCount, count);  // it fights on
}

// ---- ElfBoss ----

TEST_F(ElfBossFight, OnItsTimerItDropsThreeLightningMarkersAroundTheMage) {
    MeetWithoutCinematic(20.0f);
    // The extra 0.1 second carries the run just past the timer's end: the markers are down, and
    // the refilled `skillTimer` has lost less than 0.2.
    Seconds(boss().fixedSkillTimer + 0.1f);
    const std::vector<engine::GameObject*> markers = ActiveNamed("EnemyTarget");
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_GT(boss().skillTimer, boss().fixedSkillTimer - 0.2f);
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const engine::GameObject* marker : markers) {
        const engine::Vector3 at = marker->transform().position();
        // The bounds differ, 8.5 below and 7.5 above, so the offset is tested with its sign.
        EXPECT_GE(at.x - mage.x, -8.5f);
        EXPECT_LE(at.x - mage.x, 7.5f);
        EXPECT_FLOAT_EQ(at.y, 0.1f);
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "EnemyLightning");
    }
}

TEST_F(ElfBossFight, ItsCastShowsItsEffectAndCallsSixCommonEnemiesAroundTheMageWithinHalfASecond) {
    MeetWithoutCinematic(20.0f);
    boss().AnimationEvent("CastSpell01");
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    Seconds(0.6f);
    std::vector<Enemy*> enemies;
    // The search covers the whole world, so exactly six also means the stage held no other enemy.
    world().FindObjectsOfType(enemies);
    ASSERT_EQ(enemies.size(), 6u);
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const Enemy* enemy : enemies) {
        const engine::Vector3 at = enemy->transform().position();
        EXPECT_LE(std::abs(at.x - mage.x), 10.5f);
        EXPECT_LE(std::abs(at.z - mage.z), 10.5f);
    }
    Seconds(3.0f);
    EXPECT_FALSE(boss().skillEffect->activeSelf());  // it ends itself
}

TEST_F(ElfBossFight, ItsBlowIsOpenOnlyBetweenItsEventsAndAFallShutsIt) {
    MeetWithoutCinematic(20.0f);
    engine::GameObject& blow = boss().attackCollider->gameObject();
    EXPECT_FALSE(blow.activeSelf());
    boss().AnimationEvent("AttackStart");
    EXPECT_TRUE(blow.activeSelf());
    EXPECT_TRUE(boss().attackCollider->enabled());
    boss().AnimationEvent("AttackEnd");
    EXPECT_FALSE(blow.activeSelf());
    // Opened again without an `AttackEnd`, so the death alone has to shut it. The event sent after
    // the fall must not open it either.
    boss().AnimationEvent("AttackStart");
    boss().currentHp = 1.0f;
    Dagger();
    EXPECT_FALSE(boss().isAlive);
    EXPECT_FALSE(blow.activeSelf());
    boss().AnimationEvent("AttackStart");
    EXPECT_FALSE(blow.activeSelf());
    EXPECT_EQ(SaveManager::instance->dialogueIndex, 2);
}

// Without the cinematic a mage beyond the meeting distance stops its timers, also after the meeting.
TEST_F(ElfBossFight, WithoutTheCinematicAFarMageStopsItsTimersUntilTheMageComesBack) {
    MeetWithoutCinematic(20.0f);
    Seconds(1.0f);
    MageAt(90.0f);
    // The boss needs one frame to see the far mage; timers stored before it could still lose a
    // step.
    Frames(1);
    const float skill = boss().skillTimer;
    const float attack = boss().attackTimer;
    Seconds(2.0f);
    EXPECT_EQ(boss().skillTimer, skill);
    EXPECT_EQ(boss().attackTimer, attack);
    MageAt(20.0f);
    Seconds(0.5f);
    EXPECT_LT(boss().skillTimer, skill);
}

TEST_F(ElfBossFight, ACompanionsBlowLeavesItsBarForTheNextRealHit) {
    Frames(1);
    CompanionBlow(0);
    Seconds(0.5f);
    // Unlike Horn's bar, this one must still be exactly full after the same blow and wait.
    EXPECT_EQ(boss().hpBar->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace bosstest
