/*
 * Drives a JesterBoss through whole fights in a simulated world and checks what its meeting,
 * chase, skill, damage intake, death and re-enabling leave behind. Tests place the mage, start the
 * meeting with or without the cinematic, land hits through the inherited helpers, then step frames
 * or seconds and read the boss, the UI and the clock. Boss, player, save record, pools and random
 * generator are shared state reached through singletons or the fixture, so a test sets its flags
 * before the hit or frame that reads them. Two parameterized suites cover the ways of meeting and
 * the kinds of magic; the rest are timed stories in which the order of steps matters.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/Material.hpp"
#include "engine/math/Random.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/bosses/JesterBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAreArray;
using Edit = std::function<void(PlayerMagic&)>;

// Timing checks allow 2.5 of these, about 0.042 s, because an event can be seen no sooner than the
// frame that follows it.
constexpr float kFrame = 1.0f / 60.0f;

// The camera counts as on by its object's own active flag, not by what it currently shows.
bool CameraOn(const JesterBoss& boss) {
    return boss.freeLookCamera->gameObject().activeSelf();
}

// Alpha is left out, and the channels are compared exactly, so this suits colours that were
// assigned rather than blended.
bool SameLook(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The look on the body, by its material's name: a flash tints the body's own copy of it.
std::string Shown(const JesterBoss& boss) {
    return boss.skinnedMeshRenderer->sharedMaterial()->name();
}

// Goes through material() where Shown goes through sharedMaterial(), so a tint is read from the
// copy that a flash changes.
engine::Color BodyColor(JesterBoss& boss) {
    return boss.skinnedMeshRenderer->material().color();
}

int Active(const char* tag) {
    return testsupport::ActiveMembers(*ObjectPooler::instance, tag);
}

// The mage's own shots stay out of these fights: every hit is the test's.
class Jester : public BossFight {
protected:
    // The base set-up has to come first, since the sensor is reached through the player singleton.
    void SetUp() override {
        BossFight::SetUp();
        Player::instance->rangeSensor->SetEnabled(false);
    }
    SaveManager& record() { return *SaveManager::instance; }
    engine::Animator& mageAnimator() { return *Player::instance->ani; }
    // One ordinary magic hit of 100000, so a death caused here passes through the same intake as
    // any other magic.
    void Kill() {
        Hit([](PlayerMagic& m) { m.power = 100000; });
    }
};

// ---- The meeting ----

struct MeetCase {
    // The name becomes the suffix of the generated test, so it must be unique within the suite and
    // hold only characters valid in a test name.
    const char* name;
    // Goes into the save record and picks the way of meeting: true for the sensor and cinematic,
    // false for plain distance.
    bool bossAni;
    float metres;
    bool meets;
    bool cinematic;
};

class Meeting : public Jester, public ::testing::WithParamInterface<MeetCase> {};

// One frame is enough to decide the meeting. With the cinematic, the clock and the mage's animator
// stop and the chase has to wait; without it, the chase target is set at once and time runs on.
TEST_P(Meeting, TheBossMeetsThroughItsSensorWithTheCinematicOrByDistanceWithout) {
    const MeetCase& c = GetParam();
    record().bossAni = c.bossAni;
    MageAt(c.metres);
    Frames(1);
    EXPECT_EQ(boss().meetPlayer, c.meets);
    EXPECT_EQ(Clock(), c.cinematic ? 0.0f : 1.0f);
    EXPECT_EQ(CameraOn(boss()), c.cinematic);
    EXPECT_EQ(mageAnimator().speed, c.cinematic ? 0.0f : 1.0f);
    const bool chasing = boss().aIDestination->target == &Player::instance->transform();
    EXPECT_EQ(chasing, c.meets && !c.cinematic);
}

// The distances bracket both limits: the cinematic starts at 20 m but not at 40 m, and the plain
// meeting starts at 70 m but not at 80 m.
INSTANTIATE_TEST_SUITE_P(Ways, Meeting,
                         ::testing::Values(MeetCase{"CinematicInsideTheSensor", true, 20.0f, true, true},
                                           MeetCase{"CinematicWaitsOutsideTheSensor", true, 40.0f, false, false},
                                           MeetCase{"DistanceInsideItsSquare", false, 70.0f, true, false},
                                           MeetCase{"DistanceWaitsBeyondIt", false, 80.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The waits add up to marks of 2.5, 4.2, 5.2 and 6.1 s after the first frame. The clock reads 0
// until the last of them, so the sequence has to advance on real time.
TEST_F(Jester, TheCinematicHoldsTheClockSixRealSecondsWhileTheCameraSinksAndTheNameShowsAtTheEnd) {
    MageAt(20.0f);
    Frames(1);
    ASSERT_TRUE(boss().meetPlayer);
    EXPECT_TRUE(UIManager::instance->warningBossAppear->activeSelf());
    EXPECT_EQ(boss().freeLookCamera->yAxis.value, 1.0f);
    EXPECT_EQ(boss().ani->GetInteger("Animation_int"), 4);
    // Kept to show that the boss does not move while the cinematic holds the clock.
    const engine::Vector3 start = boss().transform().position();

    // Strictly between 1 and 0 halfway through means the camera slides down; a jump to the end
    // value would fail here.
    Seconds(2.5f);
    const float sinking = boss().freeLookCamera->yAxis.value;
    EXPECT_GT(sinking, 0.0f);
    EXPECT_LT(sinking, 1.0f);
    EXPECT_FALSE(boss().nameTextCanvas->activeSelf());
    Seconds(1.7f);  // 4.2 s
    EXPECT_TRUE(boss().nameTextCanvas->activeSelf());
    Seconds(1.0f);  // 5.2 s
    EXPECT_EQ(boss().freeLookCamera->yAxis.value, 0.0f);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(boss().transform().position(), start);

    Seconds(0.9f);  // 6.1 s
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(CameraOn(boss()));
    EXPECT_FALSE(boss().nameTextCanvas->activeSelf());
    EXPECT_EQ(mageAnimator().speed, 1.0f);
    EXPECT_EQ(boss().aIDestination->target, &Player::instance->transform());
    EXPECT_EQ(boss().ani->updateMode, engine::AnimatorUpdateMode::Normal);
    EXPECT_TRUE(boss().rVO->enabled());
    EXPECT_EQ(boss().ani->GetInteger("Animation_int"), 0);
    // The mage was placed at 20 m, so a gap below 19 m after one second of game time shows that
    // the chase really moves the body and not just its target.
    Seconds(1.0f);
    EXPECT_LT(engine::Distance(boss().transform().position(), Player::instance->transform().position()), 19.0f);
}

// A boss killed in its own meeting leaves the clock to the boss-death sequence and then to the roulette.
TEST_F(Jester, AMeetingEndAfterTheBossFellLeavesTheClockToTheRoulette) {
    MageAt(20.0f);
    Frames(1);
    // Half a second in, the meeting still has more than five seconds to run, so its ending falls
    // inside the death sequence.
    Seconds(0.5f);
    Kill();
    ASSERT_FALSE(boss().isAlive);
    Seconds(4.0f);  // 4.5 s of the meeting: the roulette is open and holds the clock
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
    EXPECT_TRUE(UIManager::instance->PausingPanelOpen());
    EXPECT_EQ(Clock(), 0.0f);
    // Now 6.5 s after the meeting began. Its end must still give the mage's animator its speed
    // back, yet must neither restart the clock nor send a dead boss chasing.
    Seconds(2.0f);  // past the meeting's end
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(mageAnimator().speed, 1.0f);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_NE(boss().aIDestination->target, &Player::instance->transform());
    EXPECT_FALSE(boss().nameTextCanvas->activeSelf());
}

TEST_F(Jester, AMeetingEndWhileAPausingPanelIsOpenLeavesTheClockToThePanel) {
    MageAt(20.0f);
    Frames(1);
    // The panel opens shortly before the six-second end, and the next wait carries the test past
    // it. Camera and chase are handed over as usual; the clock alone stays with the panel.
    Seconds(5.5f);
    UIManager::instance->setting->gameObject().SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_FALSE(CameraOn(boss()));
    EXPECT_EQ(boss().aIDestination->target, &Player::instance->transform());
}

// ---- Chase, blow and skill on the game clock ----

// First game-clock time from now at which `holds` reads true, stepping frames; -1 when it never does.
float TimeUntil(BossFight& fight, const std::function<bool()>& holds, float limit,
                const std::function<void(int)>& frames) {
    (void)fight;
    // Elapsed time is measured on the game clock, so callers need that clock running: while it is
    // held the limit is never reached. The condition is first tested after one frame, so a state
    // that already holds returns about one frame, not zero.
    const float start = engine::Time::time();
    while (engine::Time::time() - start < limit) {
        frames(1);
        if (holds()) return engine::Time::time() - start;
    }
    return -1.0f;
}

// The measurements are chained, each starting where the previous one ended: stop to swing 0.5 s,
// swing to open collider 0.35 s, open to shut another 0.35 s. A missed event returns -1 and fails
// its check.
TEST_F(Jester, AtTheGoalTheBlowComesAfterHalfASecondAndThenEveryHalfAttackDelay) {
    MeetWithoutCinematic(6.0f);
    const auto frames = [this](int n) { Frames(n); };
    ASSERT_GT(TimeUntil(*this, [this] { return boss().ani->GetFloat("Speed_f") == 0.0f; }, 5.0f, frames), 0.0f);
    const float first =
        TimeUntil(*this, [this] { return boss().ani->GetInteger("MeleeType_int") == 1; }, 3.0f, frames);
    EXPECT_NEAR(first, 0.5f, 2.5f * kFrame);
    EXPECT_EQ(boss().ani->GetInteger("WeaponType_int"), 12);

    const float opens = TimeUntil(*this, [this] { return boss().attackCollider->enabled(); }, 2.0f, frames);
    EXPECT_NEAR(opens, 0.35f, 2.5f * kFrame);
    const float closes = TimeUntil(*this, [this] { return !boss().attackCollider->enabled(); }, 2.0f, frames);
    EXPECT_NEAR(closes, 0.35f, 2.5f * kFrame);
    // Exact equality works because the timer has just been refilled in the frame where the
    // collider shuts and has not begun to count down.
    EXPECT_EQ(boss().attackTimer, boss().fixedAttackDelay);

    // Counted from the shutting of the collider, not from the previous swing. MeleeType_int must
    // have left 1 by then, or this would return after a single frame.
    const float next =
        TimeUntil(*this, [this] { return boss().ani->GetInteger("MeleeType_int") == 1; }, 3.0f, frames);
    EXPECT_NEAR(next, boss().fixedAttackDelay / 2.0f, 2.5f * kFrame);
}

TEST_F(Jester, ChasingKeepsTheBlowAwayAndTheBossOnTheGround) {
    MeetWithoutCinematic(25.0f);
    // Lifts the boss two metres so that ending at exactly y = 0 proves the chase puts it back on
    // the ground.
    boss().transform().SetPosition(boss().transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f));
    Seconds(1.0f);
    EXPECT_EQ(boss().transform().position().y, 0.0f);
    EXPECT_EQ(boss().ani->GetFloat("Speed_f"), 1.0f);
    EXPECT_EQ(boss().ani->GetInteger("MeleeType_int"), -1);
    // While the boss is still walking the attack timer is held at 1 and does not run down, so no
    // blow can be ready the moment it arrives.
    EXPECT_EQ(boss().attackTimer, 1.0f);
    EXPECT_TRUE(boss().rVO->enabled());
    EXPECT_TRUE(boss().pathAgent->canMove);
}

// Follows the skill through its stages: a check 0.1 s before the timer runs out, one 0.1 s after,
// then the summoning and the end of the smoke.
TEST_F(Jester, TheSmokeComesOnItsTimerHoldsTheBossAndLeavesThreeJesters) {
    MeetWithoutCinematic(1.5f);
    const float skillAt = boss().fixedSkillTimer;
    Seconds(skillAt - 0.1f);
    EXPECT_FALSE(boss().useSkill);
    Seconds(0.2f);
    ASSERT_TRUE(boss().useSkill);
    // Still exactly full 0.1 s after the skill began, so the timer is refilled at the start and
    // stands still while the smoke lasts.
    EXPECT_EQ(boss().skillTimer, boss().fixedSkillTimer);
    EXPECT_FALSE(boss().pathAgent->canMove);
    EXPECT_EQ(boss().ani->GetInteger("Animation_int"), 5);
    EXPECT_EQ(Summoned(), 0);

    Seconds(1.0f);  // "Smoking"
    std::vector<Enemy*> jesters;
    // Collects every Enemy in the world, so the count also fails if anything besides the summoned
    // jesters is present.
    world().FindObjectsOfType(jesters);
    ASSERT_EQ(jesters.size(), static_cast<std::size_t>(JesterBoss::kSummons));
    const engine::Vector3 here = boss().transform().position();
    for (const Enemy* jester : jesters) {
        EXPECT_EQ(jester->enemyObject, boss().jester);
        EXPECT_FLOAT_EQ(jester->hp, boss().jesterHp);
        // A pooled enemy carries several bodies, of which index 7 alone may be switched on for a
        // jester; its weapons must all be off.
        for (std::size_t i = 0; i < jester->enemies.size(); ++i)
            EXPECT_EQ(jester->enemies[i]->activeSelf(), i == 7) << i;
        for (const auto& weapon : jester->weapons)
            EXPECT_FALSE(weapon->activeSelf());
        const engine::Vector3 at = jester->transform().position();
        // The spread is checked per axis, so a jester may stand anywhere in a square around the
        // boss, corners included.
        EXPECT_LE(std::abs(at.x - here.x), 5.5f);
        EXPECT_LE(std::abs(at.z - here.z), 5.5f);
    }
    Seconds(1.2f);  // "EndSmoking"
    EXPECT_FALSE(boss().useSkill);
    EXPECT_EQ(boss().ani->GetInteger("Animation_int"), -1);
}

// A pool whose crowd members are not enemies leaves the smoke empty-handed, and the boss goes on.
TEST_F(Jester, ASmokeOverAPoolWithoutCrowdEnemiesSummonsNothing) {
    ObjectPooler& pool = *ObjectPooler::instance;
    // Dropping the existing members and swapping the prefab go together: members already built
    // would otherwise still be handed out as proper enemies.
    pool.poolDictionary.erase("commonEnemy");
    for (ObjectPooler::Pool& entry : pool.pools) {
        if (entry.tag == "commonEnemy") entry.prefab = world().CreatePrefab("Stand-in");
    }
    MeetWithoutCinematic(1.5f);
    Seconds(boss().fixedSkillTimer + 2.0f);
    EXPECT_EQ(Summoned(), 0);
    EXPECT_GE(pool.MemberCount("commonEnemy"), 1);
    EXPECT_FALSE(boss().useSkill);
}

// ---- The magic intake, kind by kind ----

struct BossIntakeCase {
    const char* name;
    // True makes the boss resist black holes: the hit then costs nothing and shows a text instead
    // of a number.
    bool affectBlackHole;
    bool fireWandTreasure;
    Edit magic;
    float hpLost;       // of the boss's full hit points
    float hpLostMax;    // the same unless a roll widens it
    std::vector<std::string> texts;  // a number text only when hpLost == hpLostMax
    bool flash;
    // Expected to take hold of the boss and switch its path agent off together.
    bool pulled;
};

class BossIntake : public Jester, public ::testing::WithParamInterface<BossIntakeCase> {};

// Flags and record are set before the hit because the intake reads them then. Equal bounds pin the
// damage exactly; different bounds mean a roll, and the texts are then left unchecked because the
// number cannot be foretold.
TEST_P(BossIntake, EachMagicKindDealsAndShowsWhatItShould) {
    const BossIntakeCase& c = GetParam();
    boss().isAffectBlackHole = c.affectBlackHole;
    record().findedTreasurebox[0] = c.fireWandTreasure;
    record().power = 30;
    const engine::Color before = BodyColor(boss());
    const PlayerMagic& magic = Hit(c.magic);
    const float lost = boss().fullHp - boss().currentHp;
    EXPECT_GE(lost, c.hpLost);
    EXPECT_LE(lost, c.hpLostMax);
    if (c.hpLost == c.hpLostMax) {
        EXPECT_THAT(Texts(), UnorderedElementsAreArray(c.texts));
    }
    EXPECT_EQ(SameLook(BodyColor(boss()), engine::Color::red), c.flash);
    EXPECT_EQ(boss().gravity, c.pulled);
    EXPECT_EQ(boss().pathAgent->enabled(), !c.pulled);
    EXPECT_TRUE(boss().isAlive);
    // A magic without dontdisableAfterCrash is switched off by its first touch, whatever the boss
    // made of it.
    EXPECT_FALSE(magic.gameObject().activeSelf());
    // The flash has to be over within 0.2 s, or the red would still be on the body.
    Seconds(0.2f);
    EXPECT_TRUE(SameLook(BodyColor(boss()), boss().originalColor) || SameLook(BodyColor(boss()), before));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BossIntake,
    ::testing::Values(
        BossIntakeCase{"Plain", false, false, [](PlayerMagic& m) { m.power = 100; }, 100.0f, 100.0f, {"100"}, true, false},
        BossIntakeCase{"ZeroStillShows", false, false, [](PlayerMagic& m) { m.power = 0; }, 0.0f, 0.0f, {"0"}, true,
                   false},
        BossIntakeCase{"ProjectileAddsTheRecordsPower", false, false,
                   [](PlayerMagic& m) {
                       // The record's power of 30 is added to the magic's 10, giving the expected
                       // 40; the plain case leaves the record out and stays at its own 100.
                       m.power = 10;
                       m.isProjectile = true;
                   },
                   40.0f, 40.0f, {"40"}, true, false},
        BossIntakeCase{"GravityPullsAndStillDeals", false, false,
                   [](PlayerMagic& m) {
                       m.isGravity = true;
                       m.power = 50;
                   },
                   50.0f, 50.0f, {"50"}, true, true},
        BossIntakeCase{"BlackHoleResisted", true, false,
                   [](PlayerMagic& m) {
                       // A resisted black hole is turned away entirely, with no damage, number or
                       // flash, unlike the whirlwind below, whose resist text comes along with its
                       // full damage.
                       m.isBlackhole = true;
                       m.power = 80;
                   },
                   0.0f, 0.0f, {"Gravity resist"}, false, false},
        BossIntakeCase{"BlackHoleHitsABossThatDoesNotResist", false, false,
                   [](PlayerMagic& m) {
                       m.isBlackhole = true;
                       m.power = 80;
                   },
                   80.0f, 80.0f, {"80"}, true, false},
        BossIntakeCase{"WhirlWindResistedButDeals", false, false,
                   [](PlayerMagic& m) {
                       m.isWhirlWind = true;
                       m.power = 20;
                   },
                   20.0f, 20.0f, {"Wind resist", "20"}, true, false},
        BossIntakeCase{"FireWandWithoutItsTreasure", false, false,
                   [](PlayerMagic& m) {
                       m.fireWand = true;
                       m.power = 100;
                   },
                   100.0f, 100.0f, {"100"}, true, false},
        BossIntakeCase{"FireWandWithItsTreasure", false, true,
                   [](PlayerMagic& m) {
                       // The treasure adds between 10 and 50 to the base 100, hence the range from
                       // 110 to 150 and the empty text list.
                       m.fireWand = true;
                       m.power = 100;
                   },
                   110.0f, 150.0f, {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sum is formed wide and clamped, as everywhere a stored power takes part.
TEST_F(Jester, AHugeStoredPowerOnAProjectileNeitherOverflowsNorHeals) {
    // INT_MAX plus INT_MAX is 4294967294, which does not fit in an int; wrapped to 32 bits it
    // would be -2 and give the boss hit points. The clamp makes it 2147483647, which is the number
    // shown.
    record().power = INT_MAX;
    Hit([](PlayerMagic& m) {
        m.power = INT_MAX;
        m.isProjectile = true;
    });
    EXPECT_THAT(Texts(), Contains("2147483647"));
    EXPECT_FALSE(boss().isAlive);
}

// A pooled gravity cast that ended and came straight back elsewhere is another cast: it holds no more.
TEST_F(Jester, AGravityCastReusedForAnotherLifeLetsTheBossGo) {
    MeetWithoutCinematic(25.0f);
    PlayerMagic& pull = Hit([](PlayerMagic& m) {
        m.isGravity = true;
        // Keeps the cast active after the touch, so the off and on below is a real end followed by
        // a new life.
        m.dontdisableAfterCrash = true;
    });
    ASSERT_TRUE(boss().gravity);
    // After these two calls the object is active again, so its active flag alone cannot reveal
    // that the cast holding the boss has ended.
    pull.gameObject().SetActive(false);
    pull.gameObject().SetActive(true);
    const engine::Vector3 at = boss().transform().position();
    Frames(3);
    EXPECT_EQ(boss().transform().position(), at);  // no pull toward the new life
    // The release is not immediate: the boss stands unpulled for the frames above and is let go
    // within about 0.6 s.
    Seconds(0.55f);
    EXPECT_FALSE(boss().gravity);
    EXPECT_FALSE(boss().gravityTransform);
    EXPECT_TRUE(boss().pathAgent->enabled());
}

TEST_F(Jester, AGravityMagicPullsAtFourMetresASecondUntilItGoes) {
    MeetWithoutCinematic(25.0f);
    PlayerMagic& pull = Hit([](PlayerMagic& m) {
        m.isGravity = true;
        m.dontdisableAfterCrash = true;  // a gravity cast lives on after its first touch
    });
    const float skillTimer = boss().skillTimer;
    // The pull is measured along the ground, so the height of the cast is taken out of the
    // distance.
    const engine::Vector3 ground{pull.transform().position().x, 0.0f, pull.transform().position().z};
    const float before = engine::Distance(boss().transform().position(), ground);
    Seconds(0.5f);
    // Four metres a second over half a second closes the gap by 2 m; the tolerance covers the
    // frame stepping.
    EXPECT_NEAR(before - engine::Distance(boss().transform().position(), ground), 2.0f, 0.1f);
    EXPECT_EQ(boss().skillTimer, skillTimer);  // no chase step ran while held

    pull.gameObject().SetActive(true);
    pull.gameObject().SetActive(false);
    Seconds(0.55f);
    EXPECT_FALSE(boss().gravity);
    EXPECT_FALSE(boss().gravityTransform);
    EXPECT_TRUE(boss().pathAgent->enabled());
}

// Frost freezes four hits in five; the test hits until it does.
TEST_F(Jester, FrostFreezesForTheMagicsOwnTimeAndStopsTheWholeFrame) {
    MeetWithoutCinematic(25.0f);
    // With one hit in five failing, forty misses in a row have a chance of 0.2 to the 40th power,
    // so the bound just keeps a broken freeze from looping forever.
    for (int i = 0; i < 40 && !boss().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            m.frostTime = 2;
        });
    }
    ASSERT_TRUE(boss().frozen);
    EXPECT_THAT(Texts(), Contains("Freeze"));
    EXPECT_EQ(boss().ani->speed, 0.0f);
    EXPECT_TRUE(Shown(boss()) == GameManager::instance->iceMaterial->name());
    EXPECT_TRUE(boss().iceFog->activeSelf());
    const float skillTimer = boss().skillTimer;
    // The two waits straddle the magic's frostTime of 2: still frozen at 1.9 s, thawed by 2.1 s.
    // The skill timer does not move in between.
    Seconds(1.9f);
    EXPECT_TRUE(boss().frozen);
    EXPECT_EQ(boss().skillTimer, skillTimer);
    Seconds(0.2f);
    EXPECT_FALSE(boss().frozen);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_TRUE(Shown(boss()) == boss().originalMaterial->name());
    EXPECT_FALSE(boss().iceFog->activeSelf());
    EXPECT_TRUE(boss().pathAgent->enabled());
    EXPECT_GE(Active("defrost"), 1);
}

TEST_F(Jester, TheTreasureFreezeStopsBodyAndWalkerForTenSecondsButNotTheBosssTimers) {
    MeetWithoutCinematic(25.0f);
    record().findedTreasurebox[1] = true;
    // Zero-power hits take no hit points, so hundreds of them can be thrown until the treasure's
    // chance comes up without killing the boss.
    for (int i = 0; i < 400 && boss().ani->speed != 0.0f; ++i)
        Hit([](PlayerMagic& m) { m.power = 0; });
    ASSERT_EQ(boss().ani->speed, 0.0f);
    // This freeze does not use the frozen flag, which is why the skill timer below keeps running
    // down where frost would stop it.
    EXPECT_FALSE(boss().frozen);
    EXPECT_FALSE(boss().pathAgent->enabled());
    const float skillTimer = boss().skillTimer;
    Seconds(1.0f);
    EXPECT_LT(boss().skillTimer, skillTimer);
    // Together with the second above this makes 10.1 s, just past the ten-second hold.
    Seconds(9.1f);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_TRUE(boss().pathAgent->enabled());
}

// ---- The dagger and the companions ----

TEST_F(Jester, TheDaggerDealsPowerPlusFifteenOrOneTimeInFiveACriticalTwoToThreeTimesThat) {
    record().power = 30;
    // Forty criticals take at most 40 times 135, or 5400, so the boss cannot die here. At this
    // size a float still holds whole numbers exactly, so the plain blow can be compared with 45.
    boss().currentHp = 1.0e7f;
    int plain = 0;
    int critical = 0;
    for (int i = 0; i < 40; ++i) {
        const float before = boss().currentHp;
        Dagger();
        const float dealt = before - boss().currentHp;
        // The record's 30 plus 15 is 45; two to three times that gives the critical range of 90 to
        // 135. Anything other than 45 is treated as critical and must fall within it.
        if (dealt == 45.0f) {
            ++plain;
            EXPECT_THAT(Texts(), Contains("45"));
        } else {
            ++critical;
            EXPECT_GE(dealt, 90.0f);
            EXPECT_LE(dealt, 135.0f);
            EXPECT_THAT(Texts(), Contains("Critical!!\n" + std::to_string(static_cast<int>(std::lround(dealt)))));
        }
        Seconds(1.0f);  // texts and any hit stop are over
    }
    // Both kinds have to turn up, or half of the checks above would never have run. At one in
    // five, forty blows without a critical have a chance of roughly 0.01 percent.
    EXPECT_GT(plain, 0);
    EXPECT_GT(critical, 0);
}

TEST_F(Jester, ACriticalDaggerKillLeavesTheClockToTheBossDeath) {
    // Let the dagger's draw be a critical one.
    for (;;) {
        // The probe is a copy, so trying the draw leaves the world's generator untouched. If the
        // result is not below 20 the real generator moves on one step and is tried again. Nothing
        // else may draw between this loop and the dagger.
        engine::Random probe = world().random();
        if (probe.Range(0, 100) < 20) break;
        world().random().NextBits();
    }
    boss().currentHp = 1.0f;
    record().dialogueIndex = 3;
    Dagger();
    EXPECT_FALSE(boss().isAlive);
    EXPECT_EQ(record().dialogueIndex, -1);
    // The clock still reads 0 half a second later and runs again by 1.1 s, so it follows the death
    // sequence and is not released early by the critical's own hit stop.
    Seconds(0.5f);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(boss().ani->IsInState("Death"));
    Seconds(0.6f);
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_F(Jester, CompanionsWearTheBossDownButNeverRefreshItsBarOrKillIt) {
    CompanionBlow(0);
    CompanionBlow(1);
    // Companion 0 takes 25, as the drop from 10 to -15 below confirms, which leaves 12 for
    // companion 1.
    EXPECT_FLOAT_EQ(boss().currentHp, boss().fullHp - 37.0f);
    boss().currentHp = 10.0f;
    CompanionBlow(0);
    Seconds(0.5f);
    EXPECT_TRUE(boss().isAlive);
    EXPECT_FLOAT_EQ(boss().currentHp, -15.0f);
    // The bar is still full although the hit points are below zero, because companion blows do not
    // redraw it.
    EXPECT_EQ(boss().hpBar->fillAmount(), 1.0f);
    // The death check belongs to the magic intake, so the next hit, even of power 1, finishes a
    // boss already at -15.
    Hit([](PlayerMagic& m) { m.power = 1; });
    EXPECT_FALSE(boss().isAlive);
}

// ---- Death ----

TEST_F(Jester, AMagicDeathRunsTheBossDeathSequenceOnce) {
    record().dialogueIndex = 2;
    Kill();
    EXPECT_FALSE(boss().isAlive);
    EXPECT_EQ(record().dialogueIndex, -1);
    EXPECT_TRUE(CameraOn(boss()));
    EXPECT_EQ(boss().freeLookCamera->yAxis.value, 0.0f);
    EXPECT_EQ(Player::instance->brain->defaultBlend, 0.0f);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_FALSE(boss().rVO->enabled());
    EXPECT_EQ(Clock(), 0.0f);
    // Hits on the fallen boss do nothing more.
    Kill();
    Dagger();
    Frames(1);
    EXPECT_TRUE(boss().ani->IsInState("Death"));

    Seconds(0.6f);
    EXPECT_EQ(Player::instance->brain->defaultBlend, 0.5f);
    Seconds(0.5f);  // 1.1 s
    EXPECT_EQ(Clock(), 1.0f);
    Seconds(0.5f);  // 1.6 s
    EXPECT_TRUE(Player::instance->noDeal);
    Seconds(2.0f);  // 3.6 s
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
    EXPECT_TRUE(CameraOn(boss()));
    Seconds(0.5f);  // 4.1 s
    EXPECT_FALSE(CameraOn(boss()));
    // The body stays in the world after the sequence ends; dying does not switch the boss off.
    EXPECT_TRUE(boss().gameObject().activeSelf());
}

TEST_F(Jester, ADeathCutsAnOpenBlowAndTheBodyStaysPut) {
    MeetWithoutCinematic(1.5f);
    // Opens the blow directly through its clip event, without waiting for the attack timer.
    boss().AnimationEvent("OneHand");
    ASSERT_TRUE(boss().attackCollider->enabled());
    Kill();
    // Read before any frame has passed, so the kill itself must shut the collider.
    EXPECT_FALSE(boss().attackCollider->enabled());
    // Clip events of a fallen boss do nothing.
    boss().AnimationEvent("OneHand");
    EXPECT_FALSE(boss().attackCollider->enabled());
    const engine::Vector3 fell = boss().transform().position();
    Seconds(3.0f);
    EXPECT_EQ(boss().transform().position(), fell);
}

// Gravity and frost each switch the path agent back on when they end, as the tests above show.
// Here both are in force at death, so their endings must clear the flags without waking the
// walker.
TEST_F(Jester, AGravityReleaseOrThawAfterTheDeathLeavesTheWalkerOff) {
    MeetWithoutCinematic(25.0f);
    PlayerMagic& pull = Hit([](PlayerMagic& m) { m.isGravity = true; });
    for (int i = 0; i < 40 && !boss().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            m.frostTime = 1;
        });
    }
    ASSERT_TRUE(boss().frozen);
    Kill();
    pull.gameObject().SetActive(false);
    Seconds(2.0f);
    EXPECT_FALSE(boss().gravity);
    EXPECT_FALSE(boss().frozen);
    EXPECT_FALSE(boss().pathAgent->enabled());
    const engine::Vector3 fell = boss().transform().position();
    Seconds(1.0f);
    EXPECT_EQ(boss().transform().position(), fell);
}

// ---- Lives ----

TEST_F(Jester, ABossSwitchedOffFrozenMidBlowComesBackThawedWithItsBlowShutAndItsOldThawNeverRuns) {
    MeetWithoutCinematic(25.0f);
    for (int i = 0; i < 40 && !boss().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            // Long enough for the old thaw still to be due when the boss comes back after one
            // second off.
            m.frostTime = 3;
        });
    }
    ASSERT_TRUE(boss().frozen);
    boss().AnimationEvent("OneHand");
    boss().gameObject().SetActive(false);
    // Switching the boss off shuts the open blow at once, before it is enabled again.
    EXPECT_FALSE(boss().attackCollider->enabled());
    Seconds(1.0f);
    boss().gameObject().SetActive(true);
    EXPECT_FALSE(boss().frozen);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_TRUE(Shown(boss()) == boss().originalMaterial->name());
    EXPECT_FALSE(boss().iceFog->activeSelf());
    // Clears whatever pooled effects are showing, so a defrost counted at the end could come only
    // from the old thaw: 1 s off plus 2.5 s on passes its 3 s mark.
    ObjectPooler::instance->DisableAll();
    Seconds(2.5f);  // past the first life's thaw
    EXPECT_EQ(Active("defrost"), 0);
}

TEST_F(Jester, ANewLifeStartsFullWhereTheLastOneStoodAndMeetsAgain) {
    MeetWithoutCinematic(25.0f);
    Seconds(2.0f);
    boss().AnimationEvent("OneHand");
    Kill();
    const engine::Vector3 fell = boss().transform().position();
    // In the death test the clock is back by 1.1 s and the roulette is seen at 3.6 s; switching
    // off at two seconds falls between them.
    Seconds(2.0f);  // the clock runs again; the roulette is not open yet
    boss().gameObject().SetActive(false);
    MageAt(60.0f);
    // Moves the mage far beyond the distances at which the boss meets it, so the new life can be
    // examined before any meeting starts.
    Player::instance->transform().SetPosition(Player::instance->transform().position() +
                                              engine::Vector3(0.0f, 0.0f, -200.0f));
    boss().gameObject().SetActive(true);
    EXPECT_TRUE(boss().isAlive);
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    EXPECT_FALSE(boss().meetPlayer);
    EXPECT_FALSE(boss().useSkill);
    EXPECT_FALSE(boss().attackCollider->enabled());
    EXPECT_EQ(boss().transform().position(), fell);
    // A new life waits in unscaled time again; the mode becomes Normal once a meeting is over.
    EXPECT_EQ(boss().ani->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // Gives the new life time to run, showing that the bar is full again and that no meeting
    // carries over from the last one.
    Seconds(0.5f);
    EXPECT_EQ(boss().hpBar->fillAmount(), 1.0f);
    EXPECT_FALSE(boss().meetPlayer);
}

}  // namespace
}  // namespace bosstest
