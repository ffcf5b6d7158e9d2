/*
 * Checks the wolf's howl, which calls a pack, and its leap over the target, along with what death,
 * a switch-off or a black hole does to them and to the stage. The tests place the mage at a chosen
 * distance, step frames at 60 to the second until a flag on the boss or its animator turns, then
 * read the boss's public state. Turning the same object off and on stands for a new life and shows
 * what carries over.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "BeastFight.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/bosses/BossWolf.hpp"
#include "game/core/ui/UIManager.hpp"

namespace bosstest {
namespace {

using ::testing::Contains;

class Wolf : public BeastFight<BossWolf, 18> {
protected:
    engine::Vector3 Mage() const { return Player::instance->transform().position(); }
    // A chase that leaps after `seconds` of running, the mage `metres` away.
    void ChaseWithLeapAfter(float seconds, float metres) {
        // Written before the switch off and on, because a new life takes its waitUseSkill from
        // this value. Set afterwards, it would leave the earlier wait running for the coming
        // chase.
        boss().fixedSkillTimer = seconds;
        boss().gameObject().SetActive(false);
        boss().gameObject().SetActive(true);
        MeetWithoutCinematic(metres);
    }
    void UntilLookingAround() {
        // Gives up after 600 frames, ten seconds, without failing, so a test that depends on the
        // state has to assert it.
        for (int i = 0; i < 60 * 10 && !boss().ani->GetBool("Look Around"); ++i)
            Frames(1);
    }
};

TEST_F(Wolf, SixBitesThenAHowlThatHoldsTheWolfUntilItCallsFourWolvesAroundItsTarget) {
    MeetWithoutCinematic(2.0f);
    // At two metres the wolf bites where it stands. The minute is only an upper limit; the loop
    // ends in the frame the howl starts.
    for (int i = 0; i < 60 * 60 && !boss().useSkill; ++i)
        Frames(1);
    ASSERT_TRUE(boss().useSkill);
    // The count is already back at zero when the howl begins, not when it ends.
    EXPECT_EQ(boss().attackCount, 0);
    const engine::Vector3 held = boss().transform().position();
    const float attackTimer = boss().attackTimer;
    Frames(10);
    EXPECT_EQ(boss().attackTimer, attackTimer);  // the frame waits for the howl's event
    EXPECT_EQ(boss().transform().position(), held);
    EXPECT_TRUE(boss().ani->IsInState("Howl"));

    // Taken before the howl ends, since the pack is placed around the target at that moment.
    const engine::Vector3 mage = Mage();
    for (int i = 0; i < 60 * 3 && boss().useSkill; ++i)
        Frames(1);
    EXPECT_FALSE(boss().useSkill);
    EXPECT_TRUE(boss().skillEffect->activeSelf());
    const std::vector<engine::Vector3> pack = ActiveAt("CommonWolf");
    ASSERT_EQ(pack.size(), static_cast<std::size_t>(BossWolf::kPack));
    for (const engine::Vector3& wolf : pack) {
        // Each axis is checked alone, so the area is a square: a wolf 5 off on both axes passes,
        // though it stands about 7.1 away.
        EXPECT_LE(std::abs(wolf.x - mage.x), 5.5f);
        EXPECT_LE(std::abs(wolf.z - mage.z), 5.5f);
    }
}

TEST_F(Wolf, ItsBiteCountCarriesIntoItsNextLife) {
    MeetWithoutCinematic(2.0f);
    for (int i = 0; i < 60 * 30 && boss().attackCount < 3; ++i)
        Frames(1);
    ASSERT_EQ(boss().attackCount, 3);
    // The restart treats the two values differently: the bite count stays at 3 while the wait for
    // the leap is filled again from fixedSkillTimer.
    boss().gameObject().SetActive(false);
    boss().gameObject().SetActive(true);
    EXPECT_EQ(boss().attackCount, 3);
    EXPECT_FALSE(boss().useSkill);
    EXPECT_EQ(boss().waitUseSkill, boss().fixedSkillTimer);
}

// It looks around for three real seconds, draws its path over the target, and a second later leaps as
// far beyond the target as it stood before it, its bite open until it lands.
TEST_F(Wolf, TheLeapLooksAroundDrawsItsPathAndJumpsOverTheTarget) {
    ChaseWithLeapAfter(0.3f, 20.0f);
    UntilLookingAround();
    ASSERT_TRUE(boss().ani->GetBool("Look Around"));
    // During the leap the wait is parked at a value far longer than the move lasts, and it returns
    // to fixedSkillTimer on landing.
    EXPECT_EQ(boss().waitUseSkill, 999.0f);
    EXPECT_FALSE(boss().pathAgent->enabled());
    const engine::Vector3 from = boss().transform().position();
    const engine::Vector3 mage = Mage();
    // The two waits bracket the three-second mark: nothing is drawn at 2.9 seconds, and the path
    // is there by 3.1.
    Seconds(2.9f);
    EXPECT_FALSE(boss().trail->gameObject().activeSelf());
    EXPECT_EQ(boss().transform().position(), from);
    Seconds(0.2f);
    ASSERT_TRUE(boss().trail->gameObject().activeSelf());
    // The target mirrored through the mage: a wolf at z 100 and a mage at z 80 give z 60. The
    // height of dir is not mirrored and is checked separately as 1.
    const engine::Vector3 beyond = mage + (mage - from);
    EXPECT_NEAR(boss().dir.x, beyond.x, 1.0e-3f);
    EXPECT_NEAR(boss().dir.z, beyond.z, 1.0e-3f);
    EXPECT_EQ(boss().dir.y, 1.0f);
    Seconds(1.0f);
    EXPECT_TRUE(boss().enemyAttack->gameObject().activeSelf());
    EXPECT_TRUE(boss().jumpAttackEffect->activeSelf());
    EXPECT_FALSE(boss().trail->gameObject().activeSelf());
    EXPECT_FALSE(boss().ani->GetBool("Look Around"));
    int frames = 0;
    // Counts the frames until the bite closes, which marks the landing. At least one must pass, or
    // the leap would already have been over when the checks above ran.
    for (; frames < 60 && boss().enemyAttack->gameObject().activeSelf(); ++frames)
        Frames(1);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames / 60.0f, 0.5f);  // the leap began up to a tenth of a second ago
    EXPECT_NEAR(boss().transform().position().x, beyond.x, 1.0e-3f);
    EXPECT_NEAR(boss().transform().position().z, beyond.z, 1.0e-3f);
    EXPECT_FALSE(boss().jumpAttackEffect->activeSelf());
    EXPECT_TRUE(boss().pathAgent->enabled());
    EXPECT_EQ(boss().waitUseSkill, boss().fixedSkillTimer);
}

TEST_F(Wolf, AWolfThatFallsWhileLookingAroundNeverLeaps) {
    ChaseWithLeapAfter(0.3f, 20.0f);
    UntilLookingAround();
    Kill();
    const engine::Vector3 fell = boss().transform().position();
    // Longer than the roughly four seconds from the first look around to the leap, so a leap still
    // pending would show.
    Seconds(5.0f);
    EXPECT_FALSE(boss().trail->gameObject().activeSelf());
    EXPECT_FALSE(boss().enemyAttack->gameObject().activeSelf());
    EXPECT_FALSE(boss().pathAgent->enabled());
    EXPECT_EQ(boss().transform().position(), fell);
}

// The stage moves on while the wolf looks around: its next life starts clean and the old leap never comes.
TEST_F(Wolf, AWolfSwitchedOffWhileLookingAroundComesBackWithNoLeapPending) {
    ChaseWithLeapAfter(0.3f, 20.0f);
    UntilLookingAround();
    boss().gameObject().SetActive(false);
    Seconds(1.0f);
    boss().gameObject().SetActive(true);
    // Moved away before the new life gets its first frame. With the mage still 20 metres off, the
    // wolf would give chase and the unchanged position below would prove nothing.
    MageAt(150.0f);
    const engine::Vector3 at = boss().transform().position();
    // With the second spent switched off, five seconds have passed since the look around began,
    // beyond both the drawing of the path and the jump.
    Seconds(4.0f);
    EXPECT_FALSE(boss().trail->gameObject().activeSelf());
    EXPECT_FALSE(boss().enemyAttack->gameObject().activeSelf());
    EXPECT_FALSE(boss().ani->GetBool("Look Around"));
    EXPECT_EQ(boss().transform().position(), at);
    EXPECT_EQ(boss().waitUseSkill, boss().fixedSkillTimer);
}

// Drawn into the hole, the wolf has fallen: its stage goes on through the boss-death sequence.
TEST_F(Wolf, ABlackHoleCarriesTheWolfOffAndThatEndsItsStageLikeADeath) {
    MeetWithoutCinematic(20.0f);
    // A value other than -1, so the check below shows that the carrying off changed it.
    record().dialogueIndex = 2;
    PlayerMagic& hole = Hit([](PlayerMagic& m) {
        m.isBlackhole = true;
        m.power = 10;
        // Keeps the hole out after the touch, as its position is compared with the wolf's two
        // seconds later.
        m.dontdisableAfterCrash = true;
    });
    EXPECT_FALSE(boss().isAlive);
    EXPECT_TRUE(boss().carriedOff());
    EXPECT_EQ(record().dialogueIndex, -1);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_FALSE(boss().pathAgent->enabled());
    // The clock already reads 0 here, yet the wolf still shrinks to nothing and reaches the hole,
    // so the pull does not wait for it to run.
    Seconds(2.0f);
    EXPECT_NEAR(boss().transform().localScale().x, 0.0f, 1.0e-3f);
    EXPECT_LT(engine::Distance(boss().transform().position(), hole.transform().position()), 0.1f);
    Seconds(2.0f);
    EXPECT_TRUE(UIManager::instance->showRoulletAd);
}

}  // namespace
}  // namespace bosstest
