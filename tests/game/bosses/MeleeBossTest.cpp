/*
 * Runs three close-fighting bosses through one shared set of parameterised tests, from the meeting
 * through chase, blow, magic and frost to death and a new life, then checks what is particular to
 * two of them. The case table supplies the stage number and the clip names, and the fixture hands
 * that stage to its base and keeps the typed boss pointer which its helpers read. A test places
 * the mage, steps frames, lands magic by hand and then reads the boss's public fields. Base set-up
 * has to come before any helper, since the helpers work on a world and a boss that must already
 * exist.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/bosses/OneEyed.hpp"
#include "game/bosses/OrcKing.hpp"
#include "game/bosses/SkeletonKing.hpp"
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

using ::testing::UnorderedElementsAreArray;
using Edit = std::function<void(PlayerMagic&)>;

// The unit of timing slack: a result sampled once a frame can be late by a frame or so, so
// tolerances are written as multiples of this.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOrcStage = 2;
constexpr int kOneEyedStage = 3;
constexpr int kSkeletonStage = 4;

// How each close fighter of the table meets, swings and falls.
struct MeleeCase {
    const char* name;
    int stage;
    const char* meetingState;  // the clip its meeting pose plays
    const char* blowState;     // the clip of its blow
    const char* deathState;
    // The distance test probes two metres either side of this: with 77.4 the boss must still wait
    // at 79.4 and must meet at 75.4.
    float meetsWithin;  // metres of the meeting by distance
};

// The order matters: the single-boss suites pick their row by index, [1] for OneEyed and [2] for
// SkeletonKing, and the latter casts the boss to its class on the strength of it. Add new rows at
// the end.
const MeleeCase kBosses[] = {
    {.name = "OrcKing", .stage = kOrcStage, .meetingState = "Meet", .blowState = "OneHand",
     .deathState = "Death", .meetsWithin = 77.4f},
    {.name = "OneEyed", .stage = kOneEyedStage, .meetingState = "Shake Head",
     .blowState = "Melee Right Attack 02", .deathState = "Die", .meetsWithin = 77.4f},
    {.name = "SkeletonKing", .stage = kSkeletonStage, .meetingState = "Meet", .blowState = "OneHand",
     .deathState = "Death", .meetsWithin = 100.0f},
};

// A close fighter's stage with the field cleared: only the test's hits land.
class MeleeFight : public StageFight, public ::testing::WithParamInterface<MeleeCase> {
protected:
    // The base has to build the stage first, because the player and the boss are touched right
    // after. The mage then goes to 120 metres, beyond the largest meeting distance in the table
    // (100), so a test starts with the boss still waiting.
    void SetUp() override {
        StageFight::SetUp();
        Player::instance->rangeSensor->SetEnabled(false);
        MageAt(120.0f);
        Frames(1);
    }
    int StoredStage() const override { return GetParam().stage; }
    // Keeps the component as a MeleeBoss so that the helpers need no further lookup. boss()
    // dereferences this pointer without a check, so it may be called only once this has run.
    engine::Component* Fighter(engine::GameObject& boss) override {
        boss_ = boss.GetComponent<MeleeBoss>();
        return boss_;
    }

    MeleeBoss& boss() { return *boss_; }
    bool CameraOn() { return boss().freeLookCamera->gameObject().activeSelf(); }
    bool InState(const char* state) { return boss().ani->IsInState(state); }
    // The blow can hurt only with both switches on, the collider itself and its object in the
    // hierarchy, so turning off either one counts as shut.
    bool BlowOpen() { return boss().attackCollider->enabled() && boss().attackCollider->gameObject().activeInHierarchy(); }
    // The death goes through the ordinary magic intake, with a power far above the boss's hit
    // points, so what follows is the real death path and not a flag set by the test.
    void Kill() {
        Hit([](PlayerMagic& m) { m.power = 1000000; });
    }
    // Game-clock seconds from now until `holds`; -1 when the limit comes first.
    float TimeUntil(const std::function<bool()>& holds, float limit) {
        // The frame is stepped before the check, so a condition that already holds still returns a
        // time above zero, which is why callers compare with 0. The limit is measured on the game
        // clock too: with that clock stopped it can't run out, so call this only while the clock
        // runs.
        const float start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            Frames(1);
            if (holds()) return engine::Time::time() - start;
        }
        return -1.0f;
    }

private:
    MeleeBoss* boss_ = nullptr;
};

// GoogleTest appends this to the test name, so each name in the table must be unique and made of
// letters, digits or underscores, without spaces.
std::string Named(const ::testing::TestParamInfo<MeleeCase>& info) {
    return info.param.name;
}

// ---- The meeting ----

TEST_P(MeleeFight, TheCinematicHoldsTheClockInTheMeetingPoseThenTheChaseBegins) {
    MageAt(20.0f);
    Frames(2);
    ASSERT_TRUE(boss().meetPlayer);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_TRUE(CameraOn());
    EXPECT_TRUE(InState(GetParam().meetingState));
    // The game clock stands at zero for the cinematic, so the scene has to count its length in
    // real time; if it waited on the game clock it would never give it back.
    Seconds(6.1f);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(CameraOn());
    EXPECT_EQ(boss().aIDestination->target, &Player::instance->transform());
    // The animator needs frames on the running clock to leave the pose, so the clip is checked
    // later than the clock and the camera.
    Frames(2);
    EXPECT_FALSE(InState(GetParam().meetingState));
}

TEST_P(MeleeFight, WithoutTheCinematicTheBossMeetsWithinItsDistance) {
    // Without the cinematic the meeting goes by distance, and neither the clock nor the camera may
    // change when it happens.
    SaveManager::instance->bossAni = false;
    MageAt(GetParam().meetsWithin + 2.0f);
    Frames(2);
    EXPECT_FALSE(boss().meetPlayer);
    MageAt(GetParam().meetsWithin - 2.0f);
    Frames(1);
    EXPECT_TRUE(boss().meetPlayer);
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(CameraOn());
    EXPECT_EQ(boss().aIDestination->target, &Player::instance->transform());
}

// ---- Chase and blow ----

// Once at the mage the boss swings after a second of game time, its blow hurts the mage and shuts again.
TEST_P(MeleeFight, AtTheGoalTheBlowComesAfterASecondAndHurtsTheMage) {
    // Starting at 12 metres makes the boss walk first, so the second before the swing is counted
    // from its arrival and not from the meeting.
    MeetWithoutCinematic(12.0f);
    ASSERT_GT(TimeUntil([this] { return boss().pathAgent->reachedDestination(); }, 8.0f), 0.0f);
    const float swing = TimeUntil([this] { return InState(GetParam().blowState); }, 3.0f);
    // The slack is 3.5 frames, about 0.058 seconds: arrival and swing are each seen only at the
    // end of a frame, and the clip needs a frame to change.
    EXPECT_NEAR(swing, 1.0f, 3.5f * kFrame);
    // Taken before the blow opens, so that damage dealt on the very first open frame is counted as
    // well.
    const float before = Player::instance->currentHp;
    ASSERT_GT(TimeUntil([this] { return BlowOpen(); }, 1.0f), 0.0f);
    Seconds(0.8f);
    EXPECT_LT(Player::instance->currentHp, before);
    EXPECT_FALSE(BlowOpen());
    // The next swing waits for the boss's own delay.
    const float next = TimeUntil([this] { return InState(GetParam().blowState); }, 6.0f);
    EXPECT_GT(next, 0.0f);
}

// The chase runs once the boss's sensor holds the mage.
TEST_P(MeleeFight, ChasingKeepsTheBlowShutAndTheTimerAtASecond) {
    MeetWithoutCinematic(20.0f);
    Seconds(1.0f);
    // Exact equality is meant: while the boss chases, the timer must stand at one second and not
    // count down, which gives the full second before the swing on arrival.
    EXPECT_EQ(boss().attackTimer, 1.0f);
    EXPECT_TRUE(boss().pathAgent->canMove);
    EXPECT_FALSE(BlowOpen());
    // It started 20 metres away, so it must have closed more than two metres within this second.
    EXPECT_LT(engine::Distance(boss().transform().position(), Player::instance->transform().position()), 18.0f);
}

// ---- The magic intake, kind by kind ----

struct IntakeCase {
    const char* name;
    Edit magic;
    // Compared with full minus current hit points, so the loop must refill the boss before each
    // case.
    float hpLost;
    // The complete set of floating texts for the hit, in any order; one text too many fails as
    // surely as a missing one.
    std::vector<std::string> texts;
    // The expected value of the boss's gravity flag straight after the hit, before a frame has
    // run.
    bool pulled;
    bool frozen;
};

// A black hole is in the list as plain damage: these bosses lose 80 and stay alive instead of
// being swallowed. The whirlwind shows two texts, its resist and its damage.
const IntakeCase kIntake[] = {
    {"Damage", [](PlayerMagic& m) { m.power = 100; }, 100.0f, {"100"}, false, false},
    {"Gravity",
     [](PlayerMagic& m) {
         m.isGravity = true;
         m.power = 50;
     },
     50.0f, {"50"}, true, false},
    {"BlackHole",
     [](PlayerMagic& m) {
         m.isBlackhole = true;
         m.power = 80;
     },
     80.0f, {"80"}, false, false},
    {"WhirlWind",
     [](PlayerMagic& m) {
         m.isWhirlWind = true;
         m.power = 20;
     },
     20.0f, {"Wind resist", "20"}, false, false},
};

TEST_P(MeleeFight, EachMagicKindDealsAndShowsWhatItShould) {
    for (const IntakeCase& c : kIntake) {
        SCOPED_TRACE(c.name);
        // The boss is shared by the cases, so hit points are refilled and the pool is emptied;
        // otherwise the losses would add up and Texts() would still show the previous hit.
        boss().currentHp = boss().fullHp;
        ObjectPooler::instance->DisableAll();
        Hit(c.magic);
        EXPECT_FLOAT_EQ(boss().fullHp - boss().currentHp, c.hpLost);
        EXPECT_THAT(Texts(), UnorderedElementsAreArray(c.texts));
        EXPECT_EQ(boss().gravity, c.pulled);
        EXPECT_TRUE(boss().isAlive);
        Seconds(1.0f);  // a gravity hold lets go once its cast is gone
    }
}

TEST_P(MeleeFight, FrostFreezesTheWholeFrameUntilTheThaw) {
    MeetWithoutCinematic(20.0f);
    // One frost hit need not freeze, so hits repeat up to 40 times and stop at the first freeze;
    // the assertion afterwards catches a run in which none took hold.
    for (int i = 0; i < 40 && !boss().frozen; ++i) {
        Hit([](PlayerMagic& m) {
            m.frost = true;
            m.frostTime = 2;
        });
    }
    ASSERT_TRUE(boss().frozen);
    EXPECT_EQ(boss().ani->speed, 0.0f);
    const engine::Vector3 stood = boss().transform().position();
    // The frost time is 2: at 1.5 seconds the boss must still stand, and at 2.5 it must have
    // thawed. The third wait gives it time to walk again.
    Seconds(1.5f);
    EXPECT_EQ(boss().transform().position(), stood);
    Seconds(1.0f);
    EXPECT_FALSE(boss().frozen);
    EXPECT_EQ(boss().ani->speed, 1.0f);
    Seconds(1.0f);
    EXPECT_NE(boss().transform().position(), stood);
}

// ---- Death ----

TEST_P(MeleeFight, AMagicDeathRunsTheBossDeathSequenceAndShutsTheBlow) {
    MeetWithoutCinematic(1.5f);
    // Set to 2 beforehand so that the -1 expected after the death can't be a value left from the
    // start.
    SaveManager::instance->dialogueIndex = 2;
    // The blow is opened by hand, collider and object both, so that the death itself has to shut
    // it.
    boss().attackCollider->SetEnabled(true);
    boss().attackCollider->gameObject().SetActive(true);
    Kill();
    EXPECT_FALSE(boss().isAlive);
    EXPECT_EQ(SaveManager::instance->dialogueIndex, -1);
    EXPECT_TRUE(CameraOn());
    EXPECT_FALSE(BlowOpen());
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_EQ(Clock(), 0.0f);
    Frames(1);
    EXPECT_TRUE(InState(GetParam().deathState));
    Seconds(3.6f);
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
    // The body must stay where it fell: an exact match one second later shows that no walker or
    // clip still moves it.
    const engine::Vector3 fell = boss().transform().position();
    Seconds(1.0f);
    EXPECT_EQ(boss().transform().position(), fell);
    EXPECT_FALSE(CameraOn());
}

TEST_P(MeleeFight, ANewLifeStartsWholeAndWaitsToMeetAgain) {
    MeetWithoutCinematic(1.5f);
    Kill();
    Seconds(0.5f);
    // Switching the object off and on is what starts a new life. Half a second after the kill the
    // death sequence is still under way, so this also shows that nothing of it carries over.
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_TRUE(boss().isAlive);
    EXPECT_FALSE(boss().meetPlayer);
    EXPECT_EQ(boss().currentHp, boss().fullHp);
    EXPECT_EQ(boss().attackTimer, boss().fixedAttackDelay);
    EXPECT_FALSE(BlowOpen());
}

INSTANTIATE_TEST_SUITE_P(CloseFighters, MeleeFight, ::testing::ValuesIn(kBosses), Named);

// ---- What sets each one apart ----

class OneEyedFight : public MeleeFight {
protected:
    OneEyed& giant() { return static_cast<OneEyed&>(boss()); }
};

// A magic that is not a shot stops the game a moment; a shot does not.
TEST_P(OneEyedFight, AMagicThatIsNotAShotStopsTheGameAMoment) {
    Hit([](PlayerMagic& m) { m.power = 10; });
    EXPECT_EQ(Clock(), 0.0f);
    // The clock is at zero, so the pause has to end by real time; 0.15 seconds is enough for it.
    Seconds(0.15f);
    EXPECT_EQ(Clock(), 1.0f);
    Hit([](PlayerMagic& m) {
        m.power = 10;
        m.isProjectile = true;
    });
    EXPECT_EQ(Clock(), 1.0f);
}

TEST_P(OneEyedFight, ADaggerKillLeavesTheDialogueNumberAtZero) {
    // One hit point is left so that a single dagger is the killer. The index must be 0 here, where
    // a death by magic gives -1.
    boss().currentHp = 1.0f;
    Dagger();
    ASSERT_FALSE(boss().isAlive);
    EXPECT_EQ(SaveManager::instance->dialogueIndex, 0);
    Frames(1);
    EXPECT_TRUE(InState("Die"));
}

// Tests belong to the fixture they name, so the shared MeleeFight tests don't run again under this
// suite.
INSTANTIATE_TEST_SUITE_P(Stage3, OneEyedFight, ::testing::Values(kBosses[1]), Named);

class SkeletonFight : public MeleeFight {
protected:
    // An unchecked cast, valid because this suite is instantiated with the SkeletonKing row alone.
    SkeletonKing& king() { return static_cast<SkeletonKing&>(boss()); }
    // Looks at the object and leaves the collider's own switch aside, since it is the object that
    // this boss turns on after the swing has begun.
    bool ObjectOpen() { return boss().attackCollider->gameObject().activeInHierarchy(); }
};

// Twelve crowd enemies stand on eight places of a ring of five metres around the mage, the first four twice.
TEST_P(SkeletonFight, TheSummoningRingsTheMageWithTwelveEnemies) {
    Player::instance->currentHp = 100000.0f;  // the blows before the skill leave it standing
    MeetWithoutCinematic(12.0f);
    // The limit is the whole skill period plus four seconds, which leaves room for the walk and
    // for a blow that has to end first.
    ASSERT_GT(TimeUntil([this] { return InState("Summon"); }, king().fixedSkillTimer + 4.0f), 0.0f);
    EXPECT_TRUE(king().attacking);
    EXPECT_FALSE(boss().pathAgent->canMove);
    ObjectPooler& pool = *ObjectPooler::instance;
    // Crowd enemies may be active already, so the summoning is recognised by a rise over this
    // count and not by a count above zero.
    const int before = testsupport::ActiveMembers(pool, "commonEnemy");
    ASSERT_GT(TimeUntil([&] { return testsupport::ActiveMembers(pool, "commonEnemy") > before; }, 3.0f), 0.0f);

    const engine::Vector3 mage = Player::instance->transform().position();
    std::vector<Enemy*> enemies;
    world().FindObjectsOfType(enemies);
    int onTheRing = 0;
    for (const Enemy* enemy : enemies) {
        const engine::Vector3 at = enemy->transform().position();
        const float off = std::hypot(at.x - mage.x, at.z - mage.z);
        // Height is left out and only the distance is judged, so two enemies on the same place
        // both count. With a radius of 5, one at 4.6 metres is on the ring and one at 5.6 is not.
        if (std::abs(off - king().ringRadius) < 0.5f) ++onTheRing;
    }
    EXPECT_EQ(onTheRing, SkeletonKing::kSummons);

    ASSERT_GT(TimeUntil([this] { return !king().attacking; }, 3.0f), 0.0f);
    EXPECT_EQ(king().skillTimer, king().fixedSkillTimer);
    EXPECT_TRUE(boss().pathAgent->canMove);
}

// The blow's object comes on a tenth of a real second after the swing starts, and shuts with its end.
TEST_P(SkeletonFight, TheBlowOpensATenthAfterTheSwingAndKeepsTheSkillWaiting) {
    MeetWithoutCinematic(1.5f);
    ASSERT_GT(TimeUntil([this] { return king().attacking; }, 4.0f), 0.0f);
    EXPECT_FALSE(ObjectOpen());
    // Just past the tenth, a little over seven frames at 60 a second.
    Seconds(0.12f);
    EXPECT_TRUE(ObjectOpen());
    // A skill due during the blow waits for its end.
    king().skillTimer = -1.0f;
    // Two frames in which the overdue skill could start, if the running blow did not hold it back.
    Frames(2);
    EXPECT_FALSE(InState("Summon"));
    ASSERT_GT(TimeUntil([this] { return !ObjectOpen(); }, 2.0f), 0.0f);
    EXPECT_GT(TimeUntil([this] { return InState("Summon"); }, 0.5f), 0.0f);
}

// A death inside the tenth leaves the blow shut over the fallen body.
TEST_P(SkeletonFight, ADeathBeforeTheBlowOpensKeepsItShut) {
    MeetWithoutCinematic(1.5f);
    ASSERT_GT(TimeUntil([this] { return king().attacking; }, 4.0f), 0.0f);
    // The kill comes as the swing begins, before the tenth has passed. The half second that
    // follows runs well beyond it, so a late opening would show.
    Kill();
    Seconds(0.5f);
    EXPECT_FALSE(ObjectOpen());
}

TEST_P(SkeletonFight, WithTheCinematicAnySensedObjectStartsTheMeeting) {
    engine::GameObject& friendly = world().CreateGameObject("Knight");
    // The object takes the player's layer and stands ten metres from the boss while the mage is
    // still at 120, so the meeting can only come from this object.
    friendly.SetLayer(Player::instance->gameObject().layer());
    friendly.transform().SetPosition(boss().transform().position() + engine::Vector3(0.0f, 0.0f, -10.0f));
    friendly.AddComponent<engine::SphereCollider>().isTrigger = true;
    Frames(2);
    EXPECT_TRUE(boss().meetPlayer);
    EXPECT_EQ(Clock(), 0.0f);
}

TEST_P(SkeletonFight, AMagicDeathPlaysItsOwnFall) {
    Kill();
    // Read without stepping a frame: the kill must set both animator parameters within the hit
    // itself.
    EXPECT_EQ(boss().ani->GetInteger("DeathType_int"), 1);
    EXPECT_TRUE(boss().ani->GetBool("Death_b"));
}

INSTANTIATE_TEST_SUITE_P(Stage4, SkeletonFight, ::testing::Values(kBosses[2]), Named);

}  // namespace
}  // namespace bosstest
