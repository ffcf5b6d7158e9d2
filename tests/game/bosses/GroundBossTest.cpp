/*
 * Puts the walking bosses, the cobra, the treant and the golem, through meeting, chase, attacks,
 * magic hits, freezing and death. `Ground` keeps the boss that the stage hands to `Fighter`; `One`
 * fixes a stage and casts to its boss type, while the parameterised fixtures take the stage from
 * their case. Clearing `bossAni` has to come before the first frame with the mage in range, or the
 * cinematic starts and stops the clock. Many tests turn on who owns that clock: the meeting and
 * the golem's ground hit both change it, but once the boss falls the boss-death sequence has it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/Material.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/bosses/GolemBoss.hpp"
#include "game/bosses/GroundBoss.hpp"
#include "game/bosses/KingCobra.hpp"
#include "game/bosses/Treant.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {
namespace {

using ::testing::ElementsAreArray;
using Edit = std::function<void(PlayerMagic&)>;

// `StoredStage` returns one of these, and the stage decides which boss the fixture gets.
constexpr int kCobraStage = 14;
constexpr int kTreantStage = 15;
constexpr int kGolemStage = 16;

int Active(const char* tag) {
    return testsupport::ActiveMembers(*ObjectPooler::instance, tag);
}

// Every active pool member of `tag`.
std::vector<engine::GameObject*> Members(const char* tag) {
    std::vector<engine::GameObject*> found;
    const engine::GameObject& holder = ObjectPooler::instance->gameObject();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        engine::GameObject* member = holder.ChildObject(i);
        if (member->name() == tag && member->activeSelf()) found.push_back(member);
    }
    return found;
}

// A ground boss's stage; the mage's own shots and companions stay out, so every hit is the test's.
class Ground : public StageFight {
protected:
    void SetUp() override {
        StageFight::SetUp();
        Player::instance->rangeSensor->SetEnabled(false);
    }
    // The hook through which `StageFight` hands over the stage's boss. `ground()` dereferences the
    // pointer kept here, so it may be used only after this has run and found a `GroundBoss`.
    engine::Component* Fighter(engine::GameObject& boss) override {
        boss_ = boss.GetComponent<GroundBoss>();
        return boss_;
    }
    GroundBoss& ground() { return *boss_; }
    SaveManager& record() { return *SaveManager::instance; }
    // Goes through the magic intake like a real shot, so the death runs its full course, which
    // setting `hp` or `isAlive` by hand would skip.
    void Kill() {
        Hit([](PlayerMagic& m) { m.power = 1000000; });
    }
    // Steps frames until `holds`, at most `seconds` of game time; false when it never does.
    bool Until(const std::function<bool()>& holds, float seconds) {
        // Sixty frames make a second, so 3.0 gives 180 tries. The condition is tested after each
        // frame, so even one that already holds costs a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            if (holds()) return true;
        }
        return false;
    }
    bool InState(const char* state) { return ground().ani->IsInState(state); }
    // Frost hits of 1 until one freezes the boss (four in five do).
    void FrostUntilFrozen(int seconds) {
        // An animator speed of 0 is the sign of the freeze. Twenty misses at one in five have a
        // chance of about 1 in 10^14, yet the loop can end unfrozen, so callers assert the speed
        // afterwards. A power of 1 keeps the damage of all tries at 20 or less.
        for (int i = 0; i < 20 && ground().ani->speed != 0.0f; ++i)
            Hit([seconds](PlayerMagic& m) {
                m.power = 1;
                m.frost = true;
                m.frostTime = seconds;
            });
    }

private:
    GroundBoss* boss_ = nullptr;
};

template <int Stage, class Boss>
class One : public Ground {
protected:
    int StoredStage() const override { return Stage; }
    // The downcast is unchecked: it holds only while `Stage` really has a `Boss`. Pairing the
    // treant's stage with `KingCobra` would be undefined behaviour.
    Boss& boss() { return static_cast<Boss&>(ground()); }
};

using CobraFight = One<kCobraStage, KingCobra>;
using TreantFight = One<kTreantStage, Treant>;
using GolemFight = One<kGolemStage, GolemBoss>;

// ---- GroundMeeting ----

struct MeetCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the suite and
    // made of letters, digits or underscores.
    const char* name;
    int stage;
    float metres;
    bool meets;
};

// `StoredStage` reads the case's parameter, so one fixture can load a different boss for every
// row.
class GroundMeeting : public Ground, public ::testing::WithParamInterface<MeetCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

// Without the cinematic the cobra and the golem meet inside a squared 6000, the treant inside 10000.
TEST_P(GroundMeeting, WithoutTheCinematicEachBossMeetsInsideItsOwnDistance) {
    record().bossAni = false;
    MageAt(GetParam().metres);
    Frames(1);
    EXPECT_EQ(ground().meetPlayer, GetParam().meets);
    // Without the cinematic the clock keeps running whether or not the boss meets the mage.
    EXPECT_EQ(Clock(), 1.0f);
    // The chase starts with the meeting: the destination is the mage exactly when the boss has
    // met.
    EXPECT_EQ(ground().aIDestination->target == &Player::instance->transform(), GetParam().meets);
}

// Squared, 70 is 4900 and inside 6000. 90 is 8100, outside that but inside the treant's 10000, and
// 110 is 12100, outside both.
INSTANTIATE_TEST_SUITE_P(Distances, GroundMeeting,
                         ::testing::Values(MeetCase{"CobraAt70", kCobraStage, 70.0f, true},
                                           MeetCase{"CobraAt90", kCobraStage, 90.0f, false},
                                           MeetCase{"TreantAt90", kTreantStage, 90.0f, true},
                                           MeetCase{"TreantAt110", kTreantStage, 110.0f, false},
                                           MeetCase{"GolemAt90", kGolemStage, 90.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GolemFight, TheCinematicHoldsTheClockStridesAndHandsTheChaseToTheMageAfterSixSeconds) {
    // `bossAni` is left as the set-up has it, so coming into range starts the cinematic.
    MageAt(20.0f);
    Frames(1);
    ASSERT_TRUE(boss().meetPlayer);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(boss().freeLookCamera->gameObject().activeSelf());
    EXPECT_TRUE(boss().ani->GetBool("Walk Forward"));
    EXPECT_TRUE(UIManager::instance->warningBossAppear->activeSelf());
    // `Seconds` carries the meeting on although the clock stands at 0. After 4.2 the name is up
    // but the chase has no destination yet; after 6.2 the meeting has passed its end at six
    // seconds.
    Seconds(4.2f);
    EXPECT_TRUE(boss().nameTextCanvas->activeSelf());
    EXPECT_FALSE(boss().aIDestination->target);
    Seconds(2.0f);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(boss().freeLookCamera->gameObject().activeSelf());
    EXPECT_FALSE(boss().nameTextCanvas->activeSelf());
    EXPECT_EQ(boss().aIDestination->target, &Player::instance->transform());
    // `Normal` puts the animator back under the game clock. It has to run on unscaled time before
    // that, or the stopped clock would freeze the boss's walk in the cinematic.
    EXPECT_EQ(boss().ani->updateMode, engine::AnimatorUpdateMode::Normal);
    EXPECT_EQ(Player::instance->ani->speed, 1.0f);
}

// A boss killed inside its meeting leaves the clock to the boss-death sequence and the roulette.
TEST_F(CobraFight, AMeetingEndAfterTheBossFellLeavesTheClockToTheRouletteAndTheCorpseStill) {
    MageAt(20.0f);
    Frames(1);
    Seconds(0.5f);
    Kill();
    ASSERT_FALSE(boss().isAlive);
    // The meeting is now 6.5 seconds old, so its end at six has come and gone. That end must
    // neither restart the clock nor switch the corpse's walker on or give it a destination, but it
    // still has to set the mage's animator going again.
    Seconds(6.0f);
    EXPECT_TRUE(UIManager::instance->PausingPanelOpen());
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_FALSE(boss().aIDestination->target);
    EXPECT_EQ(Player::instance->ani->speed, 1.0f);
}

// ---- Chase ----

TEST_F(TreantFight, ACompanionNearerThanTheMageBecomesTheTargetAndTheDestination) {
    record().bossAni = false;
    MageAt(20.0f);
    Frames(1);
    ASSERT_TRUE(boss().meetPlayer);
    // A bare object is enough: being on the Player layer with a collider lets the boss sense it,
    // and at 4 units it is nearer than the mage at 20.
    engine::GameObject& knight = world().CreateGameObject("KnightBody");
    knight.SetLayer(engine::LayerMask::NameToLayer("Player"));
    knight.AddComponent<engine::SphereCollider>().radius = 0.5f;
    knight.transform().SetPosition(boss().transform().position() + engine::Vector3(4.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(boss().target.get(), &knight);
    // `target` holds the object and the destination holds its transform; the two have to change
    // together, or the boss would walk to one and strike at the other.
    EXPECT_EQ(boss().aIDestination->target.get(), &knight.transform());
}

TEST_F(TreantFight, BeyondItsEngagingDistanceTheBossNeitherCountsItsSkillsNorAttacks) {
    record().bossAni = false;
    // The distance is compared squared. The mage at 10 gives 100, beyond 25, and at 3 gives 9,
    // within it.
    boss().moveStartDistance = 25.0f;
    MageAt(10.0f);
    // The meeting takes this frame, and the timers are read only after it, so what follows shows
    // the effect of distance alone.
    Frames(1);
    const float skill = boss().skillTimer;
    Seconds(3.0f);
    EXPECT_EQ(boss().skillTimer, skill);
    EXPECT_EQ(boss().attackTimer, 1.0f);
    MageAt(3.0f);
    Seconds(0.5f);
    EXPECT_LT(boss().skillTimer, skill);
}

// ---- The cobra ----

struct CobraBlowCase {
    const char* name;
    float metres;
    // The animator state the boss must enter at this distance.
    const char* clip;
};

class CobraBlow : public CobraFight, public ::testing::WithParamInterface<CobraBlowCase> {};

// It stands off at its goal: it bites only what is closer than a squared 30, and spits from farther.
TEST_P(CobraBlow, AtItsGoalTheCobraBitesCloseAndSpitsFromFarther) {
    record().bossAni = false;
    MageAt(GetParam().metres);
    Frames(1);
    ASSERT_TRUE(Until([this] { return InState(GetParam().clip); }, 3.0f));
    // `Until` stops on the very frame the clip is entered, when the timer has just been refilled
    // and not yet counted down, so equality is exact.
    EXPECT_EQ(boss().attackTimer, boss().attackDelay);
}

// 4 squared is 16, under 30, so the cobra bites; 7 squared is 49, so it spits.
INSTANTIATE_TEST_SUITE_P(Reach, CobraBlow,
                         ::testing::Values(CobraBlowCase{"Bite", 4.0f, "Bite"}, CobraBlowCase{"Spit", 7.0f, "Spit"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CobraFight, TheBiteOpensAndClosesWithItsClipAndNeverOpensOnAFallenCobra) {
    boss().AnimationEvent("Attack");
    EXPECT_TRUE(boss().enemyAttack->gameObject().activeSelf());
    boss().AnimationEvent("EndAttack");
    EXPECT_FALSE(boss().enemyAttack->gameObject().activeSelf());
    // The bite is left open on purpose, so the death has to close it. The same event sent to the
    // corpse must then change nothing.
    boss().AnimationEvent("Attack");
    Kill();
    EXPECT_FALSE(boss().enemyAttack->gameObject().activeSelf());
    boss().AnimationEvent("Attack");
    EXPECT_FALSE(boss().enemyAttack->gameObject().activeSelf());
}

TEST_F(CobraFight, TheSpitLeavesTheMuzzleFacingTheMage) {
    boss().AnimationEvent("Spit");
    const std::vector<engine::GameObject*> spits = Members("CobraSpit");
    ASSERT_EQ(spits.size(), 1u);
    const engine::Transform& spit = spits[0]->transform();
    EXPECT_NEAR(engine::Distance(spit.position(), boss().firePoint->position()), 0.0f, 1e-4f);
    // The muzzle position is checked before this frame, while the spit has not moved, and the
    // facing after it. The aim is at the mage's own position, and 0.99 allows about eight degrees.
    Frames(1);
    engine::Vector3 toMage = Player::instance->transform().position() - spit.position();
    EXPECT_GT(engine::Dot(spit.forward(), engine::Normalized(toMage)), 0.99f);
}

// The markers fall around the target; with none sensed, around the mage.
TEST_F(CobraFight, LightningDropsSixMarkersAroundTheTargetOrTheMageWhenNoneIsSensed) {
    // The bounds below are measured from the mage, which is right only while nothing is sensed.
    ASSERT_FALSE(boss().target);
    boss().AnimationEvent("Lightning");
    const std::vector<engine::GameObject*> markers = Members("EnemyTarget");
    ASSERT_EQ(markers.size(), 6u);
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const engine::GameObject* marker : markers) {
        const engine::Vector3 at = marker->transform().position();
        EXPECT_LE(std::abs(at.x - mage.x), 12.0f);
        EXPECT_LE(std::abs(at.z - mage.z), 12.0f);
        EXPECT_FLOAT_EQ(at.y, 0.1f);
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "EnemyLightning");
    }
}

TEST_F(CobraFight, TheSpellStopsTheWalkerForARealSecondAndThenItsTimerRunsAgain) {
    record().bossAni = false;
    MageAt(3.0f);
    Frames(1);
    // The walker going off is the first outward sign of the spell. The wait is a second longer
    // than a full timer, so the timer has room to run out.
    ASSERT_TRUE(Until([this] { return !boss().pathAgent->enabled(); }, boss().fixedSkillTimer + 1.0f));
    // 999 parks the timer, so a second spell cannot come due while this one is being cast.
    EXPECT_EQ(boss().skillTimer, 999.0f);
    ASSERT_TRUE(Until([this] { return InState("Cast Spell"); }, 2.0f));
    Seconds(1.0f);
    EXPECT_TRUE(boss().pathAgent->enabled());
    // The timer has been refilled and is counting again, so it lies within a second below its full
    // value instead of exactly on it.
    EXPECT_LE(boss().skillTimer, boss().fixedSkillTimer);
    EXPECT_GT(boss().skillTimer, boss().fixedSkillTimer - 1.0f);
}

// ---- The treant ----

TEST_F(TreantFight, ItsRootsRiseAroundTheTargetAndItsSeedsLeaveTogether) {
    boss().AnimationEvent("Skill");
    // No frame runs between the event and the count, so all twelve roots, like the ten seeds
    // below, must leave at once and not one after another.
    const std::vector<engine::GameObject*> roots = Members("RootGreen");
    ASSERT_EQ(roots.size(), 12u);
    const engine::Vector3 mage = Player::instance->transform().position();
    for (const engine::GameObject* root : roots) {
        const engine::Vector3 at = root->transform().position();
        EXPECT_LE(std::abs(at.x - mage.x), 10.0f);
        EXPECT_LE(std::abs(at.z - mage.z), 10.0f);
        EXPECT_EQ(at.y, 0.0f);
    }
    boss().AnimationEvent("RootAttack");
    EXPECT_EQ(Active("TreantSeed"), 10);
    // Each seed takes the first step of its own arc as it leaves.
    for (const engine::GameObject* seed : Members("TreantSeed"))
        EXPECT_LT(engine::Distance(seed->transform().position(), boss().firePoint->position()), 1.0f);
}

// ---- The golem ----

TEST_F(GolemFight, ItPunchesTwiceThenWithBothFistsAndWaitsForEachBlowsEnd) {
    record().bossAni = false;
    MageAt(2.0f);
    Frames(1);
    // Two single punches and a double make the round; the fourth entry shows that it starts over.
    const char* cycle[] = {"Punch", "Punch", "Double Punch", "Punch"};
    for (const char* clip : cycle) {
        ASSERT_TRUE(Until([this, clip] { return InState(clip); }, 4.0f)) << clip;
        // The timer is parked at 999 when the clip begins and gets `attackDelay` back only when
        // the fists close, so a new blow cannot start inside the old one.
        EXPECT_EQ(boss().attackTimer, 999.0f);
        ASSERT_TRUE(Until([this] { return boss().rightFist->enabled(); }, 1.0f));
        ASSERT_TRUE(Until([this] { return !boss().rightFist->enabled(); }, 1.5f));
        EXPECT_FALSE(boss().leftFist->enabled());
        EXPECT_EQ(boss().attackTimer, boss().attackDelay);
        // Waiting for Idle matters where two punches follow each other: without it the next
        // `InState("Punch")` could match the clip that is still ending.
        ASSERT_TRUE(Until([this] { return InState("Idle"); }, 1.0f));
    }
}

TEST_F(GolemFight, TheGroundHitSlowsTheClockToATenthAndItComesBackWithinASecondWithTheShockWave) {
    record().bossAni = false;
    MageAt(2.0f);
    Frames(1);
    boss().AnimationEvent("HitGround");
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_EQ(Active("StunShockWave"), 1);
    EXPECT_EQ(boss().skillTimer2, boss().fixedSkillTimer2);
    // Measured in unscaled time, since a slowed game clock would make the slow-down look shorter
    // than it is.
    const float start = engine::Time::unscaledTime();
    float lowest = 1.0f;
    // The second condition keeps the loop going until the clock has actually dropped; without it a
    // clock still at 1 would end the loop at once. The assertion inside stops the test after two
    // real seconds if the clock never recovers.
    while (Clock() < 1.0f || lowest == 1.0f) {
        Frames(1);
        lowest = std::min(lowest, Clock());
        ASSERT_LT(engine::Time::unscaledTime() - start, 2.0f);
    }
    // The limit is a little above a tenth, as the clock is sampled once a frame and may already be
    // rising.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(engine::Time::unscaledTime() - start, 0.4f);
    EXPECT_LT(engine::Time::unscaledTime() - start, 1.2f);
    EXPECT_TRUE(boss().pathAgent->enabled());
}

// The boss-death stop owns the clock: a fallen golem's ramp writes nothing, and nothing stays slow.
TEST_F(GolemFight, AGolemFallenDuringItsGroundHitLeavesTheClockToTheBossDeathAndTheWalkerOff) {
    record().bossAni = false;
    MageAt(2.0f);
    Frames(1);
    boss().AnimationEvent("HitGround");
    // Three frames put the ramp under way, and the assertion confirms it before the golem is
    // killed.
    Frames(3);
    ASSERT_LT(Clock(), 1.0f);
    Kill();
    EXPECT_EQ(Clock(), 0.0f);
    // Twenty frames are a third of a second, a time in which a ramp still running would have
    // written the clock.
    Frames(20);
    EXPECT_EQ(Clock(), 0.0f);
    Seconds(1.2f);
    EXPECT_EQ(Clock(), 1.0f);
    // By now the ramp's own end is past as well. Had it run to completion, it would have switched
    // the walker back on.
    Frames(60);
    EXPECT_FALSE(boss().pathAgent->enabled());
}

TEST_F(GolemFight, TheMarkerRainFallsAroundTheTargetAndRestartsItsTimer) {
    // Starting below zero shows that the event refills the timer. All twelve markers are placed
    // within the call, before any frame.
    boss().skillTimer = -1.0f;
    boss().AnimationEvent("Skill");
    const std::vector<engine::GameObject*> markers = Members("EnemyTarget");
    ASSERT_EQ(markers.size(), 12u);
    for (const engine::GameObject* marker : markers) {
        EXPECT_FLOAT_EQ(marker->transform().position().y, 1.0f);
        EXPECT_EQ(marker->GetComponent<DisableEvent>()->effect, "HornSkill");
    }
    EXPECT_EQ(boss().skillTimer, boss().fixedSkillTimer);
}

// ---- The magic intake, kind by kind ----

struct IntakeCase {
    const char* name;
    int stage;
    // Copied to the boss before the hit. True makes a black hole show the resist text, and false
    // leaves only the damage number; the damage is dealt in both cases.
    bool affectBlackHole;
    Edit magic;
    // Compared in order, so a resist text has to come before the damage number.
    std::vector<std::string> texts;
    bool pulled;
};

class GroundIntake : public Ground, public ::testing::WithParamInterface<IntakeCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

// Every kind deals its power; gravity pulls only the cobra, the others show the resist text.
TEST_P(GroundIntake, EachMagicKindDealsItsPowerAndShowsWhatItShould) {
    const IntakeCase& c = GetParam();
    ground().isAffectBlackHole = c.affectBlackHole;
    const engine::Vector3 before = ground().transform().position();
    Hit([&c](PlayerMagic& m) {
        m.power = 100;
        m.dontdisableAfterCrash = true;
        // The case's edit runs last and so can override the defaults set above it.
        c.magic(m);
    });
    EXPECT_EQ(ground().fullHp - ground().hp, 100.0f);
    EXPECT_THAT(Texts(), ElementsAreArray(c.texts));
    EXPECT_EQ(ground().gravity, c.pulled);
    // The walker is off exactly while the boss is pulled, so that it does not steer against the
    // pull.
    EXPECT_EQ(ground().pathAgent->enabled(), !c.pulled);
    Seconds(0.4f);
    const float moved = engine::Distance(ground().transform().position(), before);
    if (c.pulled) {
        // 1.6 units in 0.4 seconds is a pull of about 4 units a second. A boss that resists must
        // not move at all.
        EXPECT_NEAR(moved, 1.6f, 0.1f);
    } else {
        EXPECT_EQ(moved, 0.0f);
    }
    EXPECT_TRUE(ground().isAlive);
}

// Each of the three edits sets a single flag, so a row shows the effect of one kind by itself.
const Edit kGravity = [](PlayerMagic& m) { m.isGravity = true; };
const Edit kBlackHole = [](PlayerMagic& m) { m.isBlackhole = true; };
const Edit kWind = [](PlayerMagic& m) { m.isWhirlWind = true; };

INSTANTIATE_TEST_SUITE_P(
    Kinds, GroundIntake,
    ::testing::Values(
        IntakeCase{"CobraPulledByGravity", kCobraStage, false, kGravity, {"100"}, true},
        IntakeCase{"TreantResistsGravity", kTreantStage, false, kGravity, {"Gravity resist", "100"}, false},
        IntakeCase{"GolemResistsGravity", kGolemStage, false, kGravity, {"Gravity resist", "100"}, false},
        IntakeCase{"BlackHoleResistedStillHurts", kCobraStage, true, kBlackHole, {"Gravity resist", "100"}, false},
        IntakeCase{"BlackHoleOnlyHurtsWithoutResist", kGolemStage, false, kBlackHole, {"100"}, false},
        IntakeCase{"WindResisted", kTreantStage, false, kWind, {"Wind resist", "100"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Frost stops the body and the walker but not the countdowns; the thaw gives both back.
TEST_F(GolemFight, AFrostFreezeStopsTheBodyButNotTheCountdowns) {
    record().bossAni = false;
    MageAt(3.0f);
    Frames(1);
    FrostUntilFrozen(2);
    ASSERT_EQ(boss().ani->speed, 0.0f);
    // A frost freeze does not set `frozen`; the animator's speed is what tells it apart.
    EXPECT_FALSE(boss().frozen);
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_TRUE(boss().iceFog->activeSelf());
    EXPECT_EQ(boss().skinnedMeshRenderer->sharedMaterial()->name(), GameManager::instance->iceMaterial->name());
    const float skill = boss().skillTimer;
    Seconds(1.0f);
    // A second of waiting must take at least 0.9 from the timer, which leaves a few frames of
    // slack.
    EXPECT_LT(boss().skillTimer, skill - 0.9f);
    // Together with the second before, 2.2 seconds have passed, which is beyond the two-second
    // freeze.
    Seconds(1.2f);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_TRUE(boss().pathAgent->enabled());
    EXPECT_FALSE(boss().iceFog->activeSelf());
    EXPECT_EQ(boss().skinnedMeshRenderer->sharedMaterial()->name(), boss().originalMaterial->name());
}

// ---- Dagger, companions and death ----

TEST_F(TreantFight, CompanionsWearTheBossDownButTheNextMagicHitEndsIt) {
    record().bossAni = false;
    ground().hp = 10.0f;
    CompanionBlow(static_cast<int>(Fellow::Job::Knight));
    // Health may reach zero or less while the boss still counts as alive, because a companion's
    // blow does not end the fight.
    EXPECT_LE(boss().hp, 0.0f);
    EXPECT_TRUE(boss().isAlive);
    // With no power the hit takes nothing away, so the death can only come from the check that a
    // magic hit makes on the remaining health.
    Hit([](PlayerMagic& m) { m.power = 0; });
    EXPECT_FALSE(boss().isAlive);
}

TEST_F(CobraFight, ADaggerHitDealsTheRecordsPowerAndFifteen) {
    record().power = 30;
    Dagger();
    const float lost = boss().fullHp - boss().hp;
    // The roll for a critical blow is not seeded here, so both results are accepted: 30 + 15 = 45
    // for a plain hit, or two to three times that, 90 to 135, for a critical one.
    if (lost == 45.0f) {
        EXPECT_THAT(Texts(), ElementsAreArray({std::string("45")}));
    } else {
        EXPECT_GE(lost, 90.0f);
        EXPECT_LE(lost, 135.0f);
    }
}

// A killing critical blow leaves the clock to the boss-death stop: no hit stop restarts it early.
TEST_F(GolemFight, AKillingDaggerBlowLeavesTheClockStoppedForTheBossDeath) {
    world().random().SetSeed(1);
    for (int seed = 1; seed < 200; ++seed) {
        world().random().SetSeed(static_cast<std::uint64_t>(seed));
        if (world().random().Range(0, 100) < 20) {
            // The trial roll has used up the first number, so the same seed is set again and the
            // dagger gets that roll, one under 20 out of 100. Nothing may draw from this generator
            // before the blow, or the critical hit would no longer be certain.
            world().random().SetSeed(static_cast<std::uint64_t>(seed));
            break;
        }
    }
    boss().hp = 1.0f;
    Dagger();
    ASSERT_FALSE(boss().isAlive);
    ASSERT_THAT(Texts()[0], ::testing::StartsWith("Critical!!\n"));
    // Half a second gives a hit stop time to end and restart the clock, which must not happen
    // here.
    Seconds(0.5f);
    EXPECT_EQ(Clock(), 0.0f);
}

struct DeathCase {
    const char* name;
    int stage;
    // Chooses the way of dying, so that both the dagger and the magic intake are shown to lead to
    // the same death.
    bool dagger;
};

class GroundDeath : public Ground, public ::testing::WithParamInterface<DeathCase> {
protected:
    int StoredStage() const override { return GetParam().stage; }
};

// Mid-skill and mid-blow: the death closes every blow, stills the walker for good and hands over once.
TEST_P(GroundDeath, TheDeathClosesEveryBlowStillsTheWalkerAndHandsOverToTheBossDeath) {
    record().bossAni = false;
    MageAt(3.0f);
    Frames(1);
    // A timer below zero makes the skill due on the next frame, so the boss dies with its skill,
    // and the later restore of its walker, still pending.
    ground().skillTimer = -1.0f;
    Frames(1);
    // Between them the two events open either kind of blow: the `enemyAttack` object or the
    // golem's right fist.
    ground().AnimationEvent("Attack");
    ground().AnimationEvent("RightAttack");
    if (GetParam().dagger) {
        ground().hp = 1.0f;
        Dagger();
    } else {
        Kill();
    }
    ASSERT_FALSE(ground().isAlive);
    EXPECT_EQ(record().dialogueIndex, -1);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(ground().freeLookCamera->gameObject().activeSelf());
    // Not every boss needs to have this object, so it is tested before use; the golem's fists are
    // checked separately below.
    if (ground().enemyAttack) {
        EXPECT_FALSE(ground().enemyAttack->gameObject().activeSelf());
    }
    if (auto* golem = dynamic_cast<GolemBoss*>(&ground())) {
        EXPECT_FALSE(golem->rightFist->enabled());
    }
    Seconds(2.0f);  // past the skill's one-second restore
    EXPECT_FALSE(ground().pathAgent->enabled());
    EXPECT_TRUE(InState("Die"));
    // Five seconds after the death its camera has to be off again.
    Seconds(3.0f);
    EXPECT_FALSE(ground().freeLookCamera->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Bosses, GroundDeath,
                         ::testing::Values(DeathCase{"CobraByMagic", kCobraStage, false},
                                           DeathCase{"TreantByDagger", kTreantStage, true},
                                           DeathCase{"GolemByMagic", kGolemStage, false},
                                           DeathCase{"GolemByDagger", kGolemStage, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off frozen and mid-blow, the boss comes back whole: thawed, blows closed, a fresh pace.
TEST_F(GolemFight, ASwitchOnStartsAWholeNewLife) {
    record().bossAni = false;
    MageAt(3.0f);
    Frames(1);
    // Thirty seconds of frost cannot run out during the test, so the thaw must come from the
    // switch-on.
    FrostUntilFrozen(30);
    ASSERT_EQ(boss().ani->speed, 0.0f);
    boss().AnimationEvent("LeftAttack");
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_EQ(boss().hp, boss().fullHp);
    EXPECT_TRUE(boss().isAlive);
    EXPECT_FALSE(boss().meetPlayer);
    EXPECT_FALSE(boss().leftFist->enabled());
    EXPECT_EQ(boss().ani->speed, 1.0f);
    EXPECT_FALSE(boss().iceFog->activeSelf());
    EXPECT_EQ(boss().skinnedMeshRenderer->sharedMaterial()->name(), boss().originalMaterial->name());
    EXPECT_EQ(boss().attackCount, 0);
    // The walking speed is drawn anew within 30 percent of `moveSpeed`: for a `moveSpeed` of 10 it
    // would lie between 7 and 13. The small margin absorbs float rounding.
    EXPECT_GE(boss().pathAgent->maxSpeed, boss().moveSpeed * 0.7f - 1e-4f);
    EXPECT_LE(boss().pathAgent->maxSpeed, boss().moveSpeed * 1.3f + 1e-4f);
    // The boss is ready for another meeting, whose cinematic has to play while the clock stands
    // still.
    EXPECT_EQ(boss().ani->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
}

// A boss that a black hole carries off, as a beast may be.
class CarriedBoss final : public engine::Behaviour<CarriedBoss, GroundBoss> {
public:
    // None of the stage bosses tested above is carried off, so this type selects that answer
    // itself. Its attack and events do nothing, which leaves just the behaviour shared through
    // `GroundBoss`.
    CarriedBoss() { blackHoleAnswer = BlackHoleAnswer::CarryOff; }
    void AnimationEvent(std::string_view) override {}

protected:
    void Attack(float) override {}
};

// Carried off is fallen: the boss-death sequence runs, so its stage goes on.
TEST_F(CobraFight, ABossABlackHoleCarriesOffRunsItsDeathAndShrinksIntoTheHole) {
    engine::GameObject& body = world().CreateGameObject("Carried");
    body.transform().SetPosition({30.0f, 0.0f, 30.0f});
    // The walker, the destination and the sensor are added before the boss, so they are already on
    // the body when it arrives. `fullHp` is likewise set before the first frame.
    body.AddComponent<engine::PathAgent>();
    body.AddComponent<engine::DestinationSetter>();
    body.AddComponent<engine::RangeSensor>();
    CarriedBoss& carried = body.AddComponent<CarriedBoss>();
    carried.fullHp = 500.0f;
    Frames(1);
    ASSERT_TRUE(carried.isAlive);

    engine::GameObject& hole = world().CreateGameObject("Hole");
    hole.SetTag("PlayerMagic");
    hole.transform().SetPosition({32.0f, 0.0f, 30.0f});
    engine::SphereCollider& trigger = hole.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    PlayerMagic& magic = hole.AddComponent<PlayerMagic>();
    magic.isBlackhole = true;
    magic.dontdisableAfterCrash = true;
    // The handler is called directly, so the two bodies need not overlap: the hole lies 2 units
    // away, a distance the pull then has to cover.
    carried.OnTriggerEnter(trigger);
    EXPECT_FALSE(carried.isAlive);
    EXPECT_EQ(record().dialogueIndex, -1);
    EXPECT_EQ(Clock(), 0.0f);
    // The death is immediate, but the shrinking and the pull take time; after 2.5 seconds the body
    // must have no size and lie at the hole's centre.
    Seconds(2.5f);
    EXPECT_EQ(body.transform().localScale(), engine::Vector3(0.0f));
    EXPECT_NEAR(engine::Distance(body.transform().position(), hole.transform().position()), 0.0f, 1e-3f);
    // Either state shows that the sequence moved on: the roulette is open and holds the clock, or
    // the clock already runs again.
    EXPECT_TRUE(UIManager::instance->PausingPanelOpen() || Clock() == 1.0f);
}

}  // namespace
}  // namespace bosstest
