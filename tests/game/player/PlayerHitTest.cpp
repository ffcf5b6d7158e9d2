#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/Player.hpp"

namespace {

using testsupport::Blow;
using Mage = testsupport::MageWorld;

// Out of touch: these attacks reach the mage only through the direct calls of each test.
constexpr engine::Vector3 kAway{40.0f, 0.0f, 0.0f};

TEST_F(Mage, AHitCostsItsPowerAndFlashesRedForAMoment) {
    mage->Damage(Attack(kAway, {.power = 30}));
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);
    EXPECT_EQ(BodyColor(), engine::Color::red);
    EXPECT_EQ(HatColor(), engine::Color::red);
    EXPECT_EQ(MemberCount("PlayerDamage"), 1);
    EXPECT_EQ(LastMember("PlayerDamage")->transform().position(), kAway);
    Frames(4);  // 0.05 real seconds and the frame that runs the reset
    EXPECT_EQ(BodyColor(), engine::Color::white);
    EXPECT_EQ(HatColor(), engine::Color::white);
    EXPECT_FALSE(mage->stun);
}

TEST_F(Mage, AStunOnAStunnedMageOnlyCostsHitPoints) {
    mage->Damage(Attack(kAway, {.power = 10, .stunAttack = true}));
    ASSERT_TRUE(mage->stun);
    EXPECT_EQ(BodyColor(), engine::Color::gray);
    EXPECT_EQ(TextCount(), 1);
    Seconds(3.0f);

    mage->Damage(Attack(kAway, {.power = 10, .stunAttack = true}));
    EXPECT_FLOAT_EQ(mage->currentHp, 80.0f);
    EXPECT_EQ(BodyColor(), engine::Color::gray);  // no red flash
    EXPECT_EQ(TextCount(), 1);                    // no second word
    // The first stun still ends 6 s after it began: the second started none of its own.
    Seconds(3.1f);
    EXPECT_FALSE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 1.0f);
    EXPECT_EQ(BodyColor(), engine::Color::white);
}

// Stun and frost are one state: while it lasts, no blow flashes, tints or words anew.
TEST_F(Mage, WhileStunnedNoBlowFlashesOrFreezesAgain) {
    mage->Damage(Attack(kAway, {.power = 10, .stunAttack = true, .frost = true}));
    EXPECT_EQ(BodyColor(), engine::Color::gray);  // the stun set the state, so the frost found it taken
    EXPECT_EQ(TextCount(), 1);
    EXPECT_EQ(LastText(), "스턴");
    mage->Damage(Attack(kAway, {.power = 10}));
    mage->Damage(Attack(kAway, {.power = 10, .frost = true}));
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);
    EXPECT_EQ(BodyColor(), engine::Color::gray);
    EXPECT_EQ(TextCount(), 1);
}

TEST_F(Mage, FrostFlashesRedFirstSoTheBodyTurnsWhiteWhileItStaysFrozen) {
    mage->Damage(Attack(kAway, {.power = 10, .frost = true}));
    EXPECT_TRUE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 0.0f);
    EXPECT_EQ(BodyColor(), engine::Color::blue);  // the red flash came first
    Frames(4);
    // The red flash's own reset lands after the blue tint was set.
    EXPECT_EQ(BodyColor(), engine::Color::white);
    EXPECT_TRUE(mage->stun);
    Seconds(5.8f);
    EXPECT_TRUE(mage->stun);
    Seconds(0.3f);
    EXPECT_FALSE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

struct WordCase {
    SaveManager::Language language;
    bool frost;
    const char* word;  // empty: no text at all
};

class StateWords : public Mage, public ::testing::WithParamInterface<WordCase> {};

TEST_P(StateWords, OnlyKoreanShowsTheWord) {
    const WordCase& c = GetParam();
    record->language = c.language;
    Blow blow{.power = 1};
    (c.frost ? blow.frost : blow.stunAttack) = true;
    mage->Damage(Attack(kAway, blow));
    EXPECT_TRUE(mage->stun);
    if (std::string(c.word).empty()) {
        EXPECT_EQ(TextCount(), 0);
    } else {
        ASSERT_EQ(TextCount(), 1);
        EXPECT_EQ(LastText(), c.word);
        EXPECT_EQ(LastTextColor(), c.frost ? engine::Color::blue : engine::Color::gray);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StateWords,
                         ::testing::Values(WordCase{SaveManager::Language::Korea, false, "스턴"},
                                           WordCase{SaveManager::Language::Korea, true, "빙결"},
                                           WordCase{SaveManager::Language::English, false, ""},
                                           WordCase{SaveManager::Language::English, true, ""},
                                           WordCase{SaveManager::Language::Japan, false, ""},
                                           WordCase{SaveManager::Language::Japan, true, ""}));

struct PotionCase {
    bool autoPotion;
    int potions;
    int power;
    bool alive;
    float hpAfter;
    int potionsAfter;
};

class AutomaticPotion : public Mage, public ::testing::WithParamInterface<PotionCase> {};

// The potion comes before the death test, so a killing blow is survived while a potion remains.
TEST_P(AutomaticPotion, DrinksBelowAFifthBeforeTheDeathTest) {
    const PotionCase& c = GetParam();
    record->autoPotion = c.autoPotion;
    record->hpPotion = c.potions;
    mage->Damage(Attack(kAway, {.power = c.power}));
    EXPECT_EQ(mage->isAlive, c.alive);
    EXPECT_FLOAT_EQ(mage->currentHp, c.hpAfter);
    EXPECT_EQ(record->hpPotion, c.potionsAfter);
    EXPECT_EQ(mage->healEffect->activeSelf(), c.potionsAfter < c.potions);
}

INSTANTIATE_TEST_SUITE_P(Table, AutomaticPotion,
                         ::testing::Values(PotionCase{true, 1, 150, true, 100.0f, 0},    // killing blow survived
                                           PotionCase{true, 1, 85, true, 100.0f, 0},     // 15 left: below a fifth
                                           PotionCase{true, 1, 80, true, 20.0f, 1},      // exactly a fifth: no potion
                                           PotionCase{true, 0, 150, false, 0.0f, 0},     // none left: dies at 0
                                           PotionCase{false, 3, 150, false, 0.0f, 3}));  // setting off

TEST_F(Mage, ABarrierBreaksAndTheHitStillLandsInFull) {
    mage->barrier->SetActive(true);
    mage->Damage(Attack(kAway, {.power = 30}));
    EXPECT_FALSE(mage->barrier->activeSelf());
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);
}

TEST_F(Mage, HitsWhileDeadOrShieldedChangeNothingAndLeaveTheAttackOn) {
    EnemyAttack& attack = Attack(kAway, {.power = 30, .shakeCamera = true, .disableAfterCrash = true});
    mage->noDeal = true;
    mage->Damage(attack);
    mage->noDeal = false;
    mage->isAlive = false;
    mage->Damage(attack);
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    EXPECT_TRUE(attack.gameObject().activeSelf());
    EXPECT_EQ(MemberCount("PlayerDamage"), 0);
    EXPECT_EQ(ShakeCount(), 0);
}

TEST_F(Mage, AnAttackThatTouchesTheMageHitsItAndCanSwitchItselfOff) {
    EnemyAttack& attack = Attack({30.0f, 1.0f, 0.0f}, {.power = 25, .shakeCamera = true, .disableAfterCrash = true});
    Frames(2);
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    attack.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(mage->currentHp, 75.0f);
    EXPECT_FALSE(attack.gameObject().activeSelf());
    EXPECT_EQ(ShakeCount(), 1);
}

TEST_F(Mage, AKillingBlowDismountsAndKills) {
    mage->ride = true;
    mage->fly = true;
    mage->Damage(Attack(kAway, {.power = 500}));
    EXPECT_FLOAT_EQ(mage->currentHp, 0.0f);
    EXPECT_FALSE(mage->isAlive);
    EXPECT_FALSE(mage->ride);
    EXPECT_FALSE(mage->fly);
}

// A continuous attack repeats every half second for as long as its box holds the mage. These boxes sit on a
// layer the mage's body ignores, so only the timed checks land.
TEST_F(Mage, ContinuousDamageRepeatsOnlyWhileTheAttackBoundsHoldTheMage) {
    EnemyAttack& pool = Attack({0.0f, 0.5f, 0.0f}, {.power = 5, .continuousAttack = true, .touches = false});
    mage->Damage(pool);
    EXPECT_FLOAT_EQ(mage->currentHp, 95.0f);
    EXPECT_EQ(mage->continuosAttackTransform.get(), &pool.transform());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(mage->currentHp, 95.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(mage->currentHp, 90.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(mage->currentHp, 85.0f);

    // Out of its box: the next check finds it gone and the chain ends for good.
    pool.transform().SetPosition({10.0f, 0.5f, 0.0f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(mage->currentHp, 85.0f);
    EXPECT_FALSE(mage->continuosAttackTransform);
    pool.transform().SetPosition({0.0f, 0.5f, 0.0f});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(mage->currentHp, 85.0f);
}

TEST_F(Mage, ContinuousDamageStopsWhenTheAttackSwitchesOff) {
    EnemyAttack& pool = Attack({0.0f, 0.5f, 0.0f}, {.power = 5, .continuousAttack = true, .touches = false});
    mage->Damage(pool);
    pool.gameObject().SetActive(false);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(mage->currentHp, 95.0f);
    EXPECT_FALSE(mage->continuosAttackTransform);
}

TEST_F(Mage, ContinuousChecksEndWithDeath) {
    EnemyAttack& pool = Attack({0.0f, 0.5f, 0.0f}, {.power = 40, .continuousAttack = true, .touches = false});
    mage->Damage(pool);
    mage->Damage(pool);
    mage->Damage(pool);  // 100 - 120: dead, with three checks pending
    ASSERT_FALSE(mage->isAlive);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(mage->currentHp, 0.0f);
}

// Stepping out of a continuous attack and back in takes the contact's hit and then one repeat every half
// second: the new chain replaces the old one rather than running beside it.
TEST_F(Mage, SteppingOutOfAContinuousAttackAndBackInKeepsOneChain) {
    EnemyAttack& pool = Attack({0.0f, 0.5f, 0.0f}, {.power = 5, .continuousAttack = true});
    Frames(1);
    ASSERT_FLOAT_EQ(mage->currentHp, 95.0f);
    pool.transform().SetPosition({10.0f, 0.5f, 0.0f});
    Seconds(0.1f);
    pool.transform().SetPosition({0.0f, 0.5f, 0.0f});
    Frames(1);
    ASSERT_FLOAT_EQ(mage->currentHp, 90.0f);
    Seconds(2.05f);
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);  // four repeats in two seconds
}

}  // namespace
