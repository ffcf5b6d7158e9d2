/*
 * Runs one set of tests over three bosses, each wrapped in its own BeastFight stage. The Beast
 * template inherits from the fight under test, so a test reaches the boss, the save record and the
 * hit helpers through it. A typical test sets the record or the boss's hp, lands a hit, lets some
 * seconds pass and checks hp, texts, clock and components. Where the bosses differ, in their
 * critical dagger blows, DaggerOf supplies the expected values by fight type.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "BeastFight.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/Material.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/bosses/BossWolf.hpp"
#include "game/bosses/Dragon.hpp"
#include "game/bosses/QueenBee.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ui/UIManager.hpp"

// What the three beasts do alike: the enemy-base boss's intake, its death and its lives.
namespace bosstest {
namespace {

using ::testing::Contains;

// How each beast shows a critical dagger blow, and the range it multiplies the blow by.
struct DaggerLook {
    float min;
    float max;
    bool word;  // the red word alone, then every blow in white
};
// The general form has no body, so a fight added to Fights also needs its own specialisation or
// the dagger test will not link.
template <class Fight>
DaggerLook DaggerOf();
template <>
DaggerLook DaggerOf<BeastFight<QueenBee, 17>>() {
    return {2.0f, 3.0f, true};
}
template <>
DaggerLook DaggerOf<BeastFight<BossWolf, 18>>() {
    // For a blow of 45 this gives 49.5 to 67.5, where the other two beasts give 90 to 135.
    return {1.1f, 1.5f, false};
}
template <>
DaggerLook DaggerOf<BeastFight<Dragon, 19>>() {
    return {2.0f, 3.0f, false};
}

// The base depends on T, so its members are found only through this-> here and in the typed tests.
template <class T>
class Beast : public T {
protected:
    // Both kinds of kill run the boss-death sequence once; the roulette follows.
    void KillAndFollow(bool dagger) {
        this->MeetWithoutCinematic(2.0f);
        // Any value other than -1 would do: the check below needs to see the death reset it.
        this->record().dialogueIndex = 2;
        this->boss().AnimationEvent("Attack");
        if (dagger) {
            // One blow is then enough, as a dagger deals at least 15.
            this->boss().hp = 1.0f;
            this->Dagger();
        } else {
            this->Kill();
        }
        EXPECT_FALSE(this->boss().isAlive);
        EXPECT_FALSE(this->boss().carriedOff());
        EXPECT_EQ(this->record().dialogueIndex, -1);
        EXPECT_TRUE(this->boss().freeLookCamera->gameObject().activeSelf());
        EXPECT_EQ(Player::instance->brain->defaultBlend, 0.0f);
        EXPECT_FALSE(this->boss().pathAgent->enabled());
        EXPECT_FALSE(this->boss().enemyAttack->gameObject().activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // A fallen boss takes no more hits and bites no more.
        const float hp = this->boss().hp;
        this->Hit([](PlayerMagic& m) { m.power = 5; });
        this->boss().AnimationEvent("Attack");
        EXPECT_EQ(this->boss().hp, hp);
        EXPECT_FALSE(this->boss().enemyAttack->gameObject().activeSelf());
        this->Seconds(1.0f);
        EXPECT_TRUE(this->boss().ani->IsInState("Die"));
        // Four seconds after the late hit the roulette is due and the death camera must be off
        // again.
        this->Seconds(3.0f);
        EXPECT_TRUE(UIManager::instance->showRoulletAd);
        EXPECT_FALSE(this->boss().freeLookCamera->gameObject().activeSelf());
    }
};

using QueenFight = BeastFight<QueenBee, 17>;
using WolfFight = BeastFight<BossWolf, 18>;
using DragonFight = BeastFight<Dragon, 19>;
using Fights = ::testing::Types<QueenFight, WolfFight, DragonFight>;
// Each TYPED_TEST below becomes three tests, one for each fight in the list.
TYPED_TEST_SUITE(Beast, Fights);

TYPED_TEST(Beast, APlainMagicDealsItsPowerAndAProjectileAddsTheRecordsPower) {
    this->record().power = 30;
    const float full = this->boss().fullHp;
    this->Hit([](PlayerMagic& m) { m.power = 100; });
    EXPECT_FLOAT_EQ(this->boss().hp, full - 100.0f);
    // The projectile deals 10 + 30 = 40, which brings the total to 140. The plain magic before it
    // ignored the record's 30.
    this->Hit([](PlayerMagic& m) {
        m.power = 10;
        m.isProjectile = true;
    });
    EXPECT_FLOAT_EQ(this->boss().hp, full - 140.0f);
    EXPECT_THAT(this->Texts(), Contains("100"));
    EXPECT_THAT(this->Texts(), Contains("40"));
    this->Seconds(0.5f);
    EXPECT_FLOAT_EQ(this->boss().hpBar->fillAmount(), (full - 140.0f) / full);
}

// A whirlwind never lifts these bosses; a gravity magic pulls them while they still take its damage.
TYPED_TEST(Beast, AWhirlwindOnlyShowsItsResistAndAGravityMagicPullsAtFourMetresASecondAndDeals) {
    this->MeetWithoutCinematic(25.0f);
    const engine::Vector3 before = this->boss().transform().position();
    this->Hit([](PlayerMagic& m) {
        m.isWhirlWind = true;
        m.power = 20;
    });
    EXPECT_THAT(this->Texts(), Contains("Wind resist"));
    EXPECT_THAT(this->Texts(), Contains("20"));
    EXPECT_TRUE(this->boss().isAlive);
    EXPECT_EQ(this->boss().transform().position(), before);

    const float hp = this->boss().hp;
    // dontdisableAfterCrash is set because the pull is measured over the next half second and then
    // ended by hand.
    PlayerMagic& pull = this->Hit([](PlayerMagic& m) {
        m.isGravity = true;
        m.power = 50;
        m.dontdisableAfterCrash = true;
    });
    EXPECT_FLOAT_EQ(this->boss().hp, hp - 50.0f);
    EXPECT_TRUE(this->boss().gravity);
    EXPECT_FALSE(this->boss().pathAgent->enabled());
    // Heights are dropped from both points, so only movement along the ground is measured.
    const engine::Vector3 ground{pull.transform().position().x, 0.0f, pull.transform().position().z};
    const engine::Vector3 start = this->boss().transform().position();
    const float far = engine::Distance(engine::Vector3(start.x, 0.0f, start.z), ground);
    this->Seconds(0.5f);
    const engine::Vector3 now = this->boss().transform().position();
    // Four metres a second for half a second is 2 metres, with 0.3 allowed either way.
    EXPECT_NEAR(far - engine::Distance(engine::Vector3(now.x, 0.0f, now.z), ground), 2.0f, 0.3f);

    pull.gameObject().SetActive(false);
    // The boss is given a little time to notice that the pull has gone before its path agent must
    // be back on.
    this->Seconds(0.6f);
    EXPECT_FALSE(this->boss().gravity);
    EXPECT_TRUE(this->boss().pathAgent->enabled());
}

// A companion never ends the fight; the next hit that reaches the damage does, even with nothing to deal.
TYPED_TEST(Beast, CompanionsWearTheBossDownAndTheNextMagicOfNoPowerKillsIt) {
    this->CompanionBlow(0);
    this->CompanionBlow(1);
    EXPECT_FLOAT_EQ(this->boss().hp, this->boss().fullHp - 37.0f);
    this->boss().hp = 10.0f;
    this->CompanionBlow(0);
    this->Seconds(0.5f);
    EXPECT_TRUE(this->boss().isAlive);
    EXPECT_EQ(this->boss().hpBar->fillAmount(), 1.0f);
    // With a power of 0 this hit takes nothing, so the death comes from the hp the companion had
    // already worn down.
    this->Hit([](PlayerMagic& m) { m.power = 0; });
    EXPECT_FALSE(this->boss().isAlive);
}

TYPED_TEST(Beast, AFrostHitFreezesForItsOwnTimeAndTheThawComesBackOnlyInThatLife) {
    this->MeetWithoutCinematic(25.0f);
    // An assertion that stops the test, since the checks below mean nothing unless the boss is
    // frozen.
    ASSERT_TRUE(this->FreezeWithFrost(2));
    EXPECT_THAT(this->Texts(), Contains("Freeze"));
    EXPECT_EQ(this->boss().skinnedMeshRenderer->sharedMaterial()->name(), GameManager::instance->iceMaterial->name());
    EXPECT_TRUE(this->boss().iceFog->activeSelf());
    EXPECT_FALSE(this->boss().pathAgent->enabled());
    // Just past the two seconds of frost.
    this->Seconds(2.1f);
    EXPECT_EQ(this->boss().ani->speed, 1.0f);
    EXPECT_EQ(this->boss().skinnedMeshRenderer->sharedMaterial()->name(), this->boss().originalMaterial->name());
    EXPECT_TRUE(this->boss().pathAgent->enabled());

    // Frozen again and switched off: the next life starts thawed, and the old thaw never runs.
    ASSERT_TRUE(this->FreezeWithFrost(3));
    this->boss().gameObject().SetActive(false);
    this->boss().gameObject().SetActive(true);
    EXPECT_EQ(this->boss().ani->speed, 1.0f);
    EXPECT_FALSE(this->boss().iceFog->activeSelf());
    // Clears the pooled objects already showing, so a defrost counted at the end could only come
    // from the old thaw. The wait of 3.5 seconds outlasts its 3 seconds.
    ObjectPooler::instance->DisableAll();
    this->Seconds(3.5f);
    EXPECT_EQ(this->Active("defrost"), 0);
}

// The dagger deals the record's power and 15, one time in five a critical blow shown the beast's way.
TYPED_TEST(Beast, TheDaggerDealsPowerPlusFifteenAndItsCriticalBlowsTheBeastsWay) {
    const DaggerLook look = DaggerOf<TypeParam>();
    this->record().power = 30;
    int plain = 0;
    int critical = 0;
    // At one critical in five, forty blows without a single one have a chance of about 0.8^40,
    // roughly 1 in 7500.
    for (int i = 0; i < 40; ++i) {
        // Enough hp that no blow kills. Floats of this size step by whole numbers, so 45 comes out
        // exact, while a critical blow is rounded to a whole number; the 0.5 of slack below allows
        // for that.
        this->boss().hp = 1.0e7f;
        // Switches off the texts of earlier blows, so that Texts() holds only this one's.
        ObjectPooler::instance->DisableAll();
        this->Dagger();
        const float dealt = 1.0e7f - this->boss().hp;
        const std::vector<std::string> texts = this->Texts();
        if (dealt == 45.0f) {
            ++plain;
            EXPECT_THAT(texts, ::testing::ElementsAre("45"));
        } else {
            ++critical;
            EXPECT_GE(dealt, 45.0f * look.min - 0.5f);
            EXPECT_LE(dealt, 45.0f * look.max + 0.5f);
            const std::string number = std::to_string(static_cast<int>(std::lround(dealt)));
            if (look.word) {
                // The word and the number are two separate texts here, and their order does not
                // matter.
                EXPECT_THAT(texts, ::testing::UnorderedElementsAre("Critical", number));
            } else {
                EXPECT_THAT(texts, ::testing::ElementsAre("Critical!!\n" + number));
            }
        }
        this->Seconds(1.0f);  // the texts and any hit stop are over
    }
    // Both kinds must have occurred, or one branch above would have gone unchecked.
    EXPECT_GT(plain, 0);
    EXPECT_GT(critical, 0);
}

TYPED_TEST(Beast, AMagicKillRunsTheBossDeathOnceAndTheRouletteFollows) {
    this->KillAndFollow(false);
}

TYPED_TEST(Beast, ADaggerKillRunsTheBossDeathOnceAndTheRouletteFollows) {
    this->KillAndFollow(true);
}

// A boss killed in its own meeting leaves the clock to the boss-death sequence and then to the roulette.
TYPED_TEST(Beast, AMeetingEndAfterTheBossFellLeavesTheClockToTheRoulette) {
    // Turns the meeting's cinematic on, so the clock is already stopped before the boss falls.
    this->record().bossAni = true;
    this->MageAt(20.0f);
    this->Frames(1);
    ASSERT_TRUE(this->boss().meetPlayer);
    ASSERT_EQ(this->Clock(), 0.0f);
    this->Seconds(0.5f);
    this->Kill();
    this->Seconds(4.0f);
    // By now 4.5 seconds have passed since the meeting began. The next wait takes it to 6.5, where
    // the meeting's own ending must not restart the clock or the chase.
    EXPECT_TRUE(UIManager::instance->PausingPanelOpen());
    this->Seconds(2.0f);  // past the meeting's end
    EXPECT_EQ(this->Clock(), 0.0f);
    EXPECT_EQ(Player::instance->ani->speed, 1.0f);
    EXPECT_FALSE(this->boss().pathAgent->enabled());
    EXPECT_FALSE(this->ChasesTheMage());
    EXPECT_FALSE(this->boss().nameTextCanvas->activeSelf());
}

TYPED_TEST(Beast, ANewLifeStartsWholeAndWaitsForTheMageAgain) {
    this->MeetWithoutCinematic(2.0f);
    this->Seconds(2.0f);
    this->boss().AnimationEvent("Attack");
    this->Kill();
    this->Seconds(2.0f);
    this->boss().gameObject().SetActive(false);
    // The mage is moved away while the boss is off; left close, the new life could meet him at
    // once.
    this->MageAt(150.0f);
    this->boss().gameObject().SetActive(true);
    EXPECT_TRUE(this->boss().isAlive);
    EXPECT_EQ(this->boss().hp, this->boss().fullHp);
    EXPECT_FALSE(this->boss().meetPlayer);
    EXPECT_FALSE(this->boss().enemyAttack->gameObject().activeSelf());
    EXPECT_FALSE(this->boss().pathAgent->canMove);
    EXPECT_EQ(this->boss().ani->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(this->boss().transform().localScale(), this->boss().originalScale);
    // The first checks cover the moment of switching on. This wait shows that nothing left from
    // the old life starts a meeting or drains the bar.
    this->Seconds(0.5f);
    EXPECT_FALSE(this->boss().meetPlayer);
    EXPECT_EQ(this->boss().hpBar->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace bosstest
