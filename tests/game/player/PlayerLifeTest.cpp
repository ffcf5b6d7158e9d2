/*
 * Takes the mage through damage, healing, death, revival, teleporting and dismounting in a small
 * test world, and reads the outcome from its public fields, the HUD and the pool counts. Tests set
 * up a state by writing fields or by passing an Attack straight to Damage, then step time with
 * Frames and Seconds. Seconds keeps counting real time while the time scale is 0, which separates
 * real-time waits from game-time ones.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/nav/PathAgent.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/Player.hpp"

namespace {

using Mage = testsupport::MageWorld;

constexpr engine::Vector3 kAway{40.0f, 0.0f, 0.0f};

// Auto-move goes on first, so the agent and the setter are running and the death has something to
// switch off.
TEST_F(Mage, DeathShowsThePanelAfterTwoRealSecondsEvenWithTheClockStopped) {
    mage->AutoMoveOn();
    mage->Damage(Attack(kAway, {.power = 200}));
    EXPECT_FALSE(mage->isAlive);
    EXPECT_FALSE(mage->aI->enabled());
    EXPECT_FALSE(mage->setter->enabled());
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_TRUE(mage->ani->IsInState("Die"));
    // One frame plus 1.9 s stays short of two seconds and another 0.15 s passes them; a game-time
    // timer would stand still here.
    Seconds(1.9f);
    EXPECT_FALSE(hud->dieInfo->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(hud->dieInfo->activeSelf());
}

TEST_F(Mage, ADeadMageIgnoresHealsHitsAndEvents) {
    mage->Damage(Attack(kAway, {.power = 200}));
    mage->Heal(50);
    // Also pins the clamp: 100 - 200 has to end at 0, as an unclamped -100 would fail even with
    // the heal ignored.
    EXPECT_FLOAT_EQ(mage->currentHp, 0.0f);
    mage->AnimationEvent("StartDagger");
    EXPECT_FALSE(mage->daggerObj->activeSelf());
}

TEST_F(Mage, HealNeverGoesPastTheMaximum) {
    mage->currentHp = 40.0f;
    mage->Heal(30);
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);
    mage->Heal(500);
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    // The cap is 100 plus addedHp as the record stands at the heal, so it is 150 from here on.
    record->addedHp = 50;
    mage->Heal(500);
    EXPECT_FLOAT_EQ(mage->currentHp, 150.0f);
}

// 0.7 s after a revival the mage stands again with full hit points; it is invulnerable for 3 s.
TEST_F(Mage, RevivalRaisesTheDeadAfterSevenTenthsAndShieldsForThreeSeconds) {
    // The blow kills and stuns at once. Revival lifts the stun and raises the shield within the
    // call, while isAlive waits for the timed step.
    mage->Damage(Attack(kAway, {.power = 200, .stunAttack = true}));
    mage->Revival();
    EXPECT_FALSE(mage->stun);
    EXPECT_TRUE(mage->noDeal);
    EXPECT_EQ(BodyColor(), engine::Color::yellow);
    EXPECT_EQ(MemberCount("Revival"), 1);
    Seconds(0.6f);
    EXPECT_FALSE(mage->isAlive);
    Seconds(0.15f);
    EXPECT_TRUE(mage->isAlive);
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    EXPECT_TRUE(mage->ani->IsInState("Idle"));
    EXPECT_EQ(ShakeCount(), 1);

    mage->Damage(Attack(kAway, {.power = 30}));
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    // 0.6 + 0.15 + 2.3 = 3.05 s since the revival, just past the shield, so the next 30 damage
    // counts.
    Seconds(2.3f);
    EXPECT_FALSE(mage->noDeal);
    EXPECT_EQ(BodyColor(), engine::Color::white);
    mage->Damage(Attack(kAway, {.power = 30}));
    EXPECT_FLOAT_EQ(mage->currentHp, 70.0f);
}

TEST_F(Mage, RevivalOfALivingMageRefillsItAndShieldsItAgain) {
    mage->currentHp = 20.0f;
    mage->Revival();
    EXPECT_TRUE(mage->noDeal);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(mage->currentHp, 100.0f);
    EXPECT_TRUE(mage->noDeal);
}

TEST_F(Mage, RevivalWithAutoMoveOnSendsTheWalkerOffAtOnce) {
    mage->AutoMoveOn();
    mage->Damage(Attack(kAway, {.power = 200}));
    // Auto-move outlasts the death, so the walk resumes inside this call, before the 0.7 s step
    // makes the mage alive again.
    mage->Revival();
    EXPECT_TRUE(mage->aI->enabled());
    EXPECT_TRUE(mage->setter->enabled());
}

// A stun end from before a death still lands after the revival: it only lifts the state.
TEST_F(Mage, AStunEndFromBeforeARevivalOnlyLiftsTheState) {
    mage->Damage(Attack(kAway, {.power = 150, .stunAttack = true}));
    mage->Revival();
    Seconds(1.0f);
    mage->Damage(Attack(kAway, {.power = 10, .stunAttack = true}));  // shielded: nothing
    // 1.0 + 5.1 = 6.1 s after the first blow, just past the six seconds its stun would have
    // lasted.
    Seconds(5.1f);
    EXPECT_TRUE(mage->isAlive);
    EXPECT_FALSE(mage->stun);
    EXPECT_EQ(mage->ani->speed, 1.0f);
}

// Pending stun ends, colour resets, continuous checks and revival steps find the mage gone and do nothing.
TEST_F(Mage, PendingStepsOutliveADestroyedMageHarmlessly) {
    EnemyAttack& pool = Attack({0.0f, 0.5f, 0.0f}, {.power = 5, .continuousAttack = true, .touches = false});
    mage->Damage(pool);
    mage->Damage(Attack(kAway, {.power = 5, .stunAttack = true}));
    mage->Revival();
    mage->Teleport();
    // The body goes first and the mage a second later, so pending steps meet both a mage without a
    // renderer and no mage at all.
    world.Destroy(mage->skinnedMeshRenderer->gameObject());
    Frames(1);
    Seconds(1.0f);  // the revival's rise and a colour reset run without the body
    world.Destroy(mage->gameObject());
    Seconds(7.0f);
    EXPECT_EQ(Player::instance, nullptr);
}

TEST_F(Mage, TheBackKeyTogglesTheSettingsPanelEvenWhileDead) {
    engine::Input& input = world.System<engine::Input>();
    mage->Damage(Attack(kAway, {.power = 200}));
    input.InjectBackKey();
    Frames(1);
    EXPECT_TRUE(hud->setting->gameObject().activeSelf());
    // A frame without a new press must leave the panel open; a press read twice would close it
    // again.
    Frames(1);
    EXPECT_TRUE(hud->setting->gameObject().activeSelf());
    input.InjectBackKey();
    Frames(1);
    EXPECT_FALSE(hud->setting->gameObject().activeSelf());
}

// A full button dashes the mage ten units ahead for five hit points, never to death, then refills in game time.
TEST_F(Mage, TeleportDashesTenUnitsAheadAndRefillsTheButton) {
    // A quarter turn about y points the mage along +x, so ten units from x = 1 lead to x = 11 with
    // z unchanged. The height of 2 drops to 0 on landing.
    mage->transform().SetPositionAndRotation({1.0f, 2.0f, 1.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
    teleport->SetFillAmount(0.5f);
    mage->Teleport();
    EXPECT_EQ(MemberCount("teleport"), 0);

    teleport->SetFillAmount(1.0f);
    mage->currentHp = 3.0f;
    mage->Teleport();
    // 3 - 5 = -2: the cost is neither clamped nor treated as a death, unlike damage from a blow.
    EXPECT_FLOAT_EQ(mage->currentHp, -2.0f);
    EXPECT_TRUE(mage->isAlive);
    EXPECT_FLOAT_EQ(teleport->fillAmount(), 0.0f);
    EXPECT_EQ(teleport->color, engine::Color::gray);
    EXPECT_EQ(MemberCount("teleport"), 1);
    Frames(1);
    const engine::Vector3 landed = mage->transform().position();
    EXPECT_NEAR(landed.x, 11.0f, 1e-4f);
    EXPECT_FLOAT_EQ(landed.y, 0.0f);
    EXPECT_NEAR(landed.z, 1.0f, 1e-4f);
    EXPECT_EQ(MemberCount("teleport"), 2);
    EXPECT_EQ(LastText(), "5");
    EXPECT_EQ(LastTextColor(), engine::Color::red);

    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_LT(teleport->fillAmount(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    // A stopped second left the button unfilled, yet 0.3 s of running clock is enough to fill it.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(teleport->fillAmount(), 1.0f);
    EXPECT_EQ(teleport->color, engine::Color::white);
}

// Orbit 0 is on but not in the record, and it stays on: RefreshOrbit adds the owned ones, 1 and 3,
// and switches nothing off.
TEST_F(Mage, OrbitsOwnedInTheRecordAreSwitchedOnAndNoneOff) {
    mage->orbits[0]->gameObject().SetActive(true);
    record->orbits = {false, true, false, true, false};
    mage->RefreshOrbit();
    const bool expected[] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mage->orbits[static_cast<std::size_t>(i)]->gameObject().activeSelf(), expected[i]) << i;
}

TEST_F(Mage, VictoryRaisesItsFlag) {
    mage->Victory();
    Frames(1);
    EXPECT_TRUE(mage->ani->IsInState("Victory"));
}

// Mounted, the ride toggle puts the mage back on its feet on the ground; on foot it does nothing yet.
TEST_F(Mage, TheRideToggleDismounts) {
    engine::GameObject& horse = world.CreateGameObject("Horse");
    mage->horseAni = horse.AddComponent<engine::Animator>();
    mage->transform().SetParent(&horse.transform());
    // A world position, set after parenting. The dismount keeps x and z and takes only the height
    // from 1.25 to 0.
    mage->transform().SetPosition({3.0f, 1.25f, 4.0f});
    mage->ride = true;
    mage->controller->SetEnabled(false);
    mage->Ride();
    EXPECT_FALSE(mage->ride);
    EXPECT_FALSE(horse.activeSelf());
    EXPECT_EQ(mage->transform().parent(), nullptr);
    EXPECT_EQ(mage->transform().position(), engine::Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_TRUE(mage->controller->enabled());
}

}  // namespace
