/*
 * Checks what an enemy becomes each time the pool switches it on, and how it then chases, strikes
 * and fires, in the small world that EnemyWorld provides. Tests change the templates or the
 * prefab's tables first and call Spawn afterwards, because the set-up reads them as the enemy
 * comes on. Random picks are checked as shares over many set-ups, each enemy being switched off so
 * that the pool can hand it out again. Behaviour is checked by stepping frames or by calling
 * AnimationEvent by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EnemyWorld.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/AvoidanceAgent.hpp"
#include "engine/nav/PathAgent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Player.hpp"

namespace enemytest {
namespace {

using Type = EnemyObject::EnemyType;
using Weapon = EnemyObject::Weapon;

using EnemySetUp = EnemyWorld;

// With 8000 draws a share of 0.375 has a standard deviation of about 0.0054, so the tolerance of
// 0.015 used below is nearly three of them. Fewer lives would need wider tolerances.
constexpr int kLives = 8000;

// Template hit points are list × 100 + entry + 1000 (goblins 0, strong goblins 1, elves 2, orcs 3, undead 4).
struct LandCase {
    const char* land;
    engine::Vector3 where;
    // The key names the template: 1203 is list 2, entry 3, the fourth elf.
    std::map<int, double> shares;  // template hit points -> share of set-ups
};

class LandShares : public EnemyWorld, public ::testing::WithParamInterface<LandCase> {};

TEST_P(LandShares, TheLandUnderTheEnemyPicksItsTemplate) {
    const LandCase& land = GetParam();
    std::map<int, int> seen;
    for (int i = 0; i < kLives; ++i) {
        Enemy& enemy = Spawn(land.where);
        ASSERT_TRUE(enemy.enemyObject);
        // The hit points are unique to each template, so they serve as its identity here.
        ++seen[enemy.enemyObject->hp];
        enemy.gameObject().SetActive(false);
    }
    // The first loop finds templates that belong to another land. The second compares the shares;
    // there seen[hp] yields 0 for a template that was never drawn.
    for (const auto& [hp, count] : seen)
        EXPECT_TRUE(land.shares.count(hp)) << land.land << " picked " << hp;
    for (const auto& [hp, share] : land.shares)
        EXPECT_NEAR(static_cast<double>(seen[hp]) / kLives, share, 0.015) << land.land << " " << hp;
}

INSTANTIATE_TEST_SUITE_P(
    Lands, LandShares,
    ::testing::Values(
        LandCase{"Human", kHuman, {{1000, 0.375}, {1001, 0.375}, {1100, 0.25 / 3}, {1101, 0.25 / 3}, {1102, 0.25 / 3}}},
        LandCase{"Elf", kElf, {{1200, 0.25}, {1201, 0.25}, {1202, 0.25}, {1203, 0.25}}},
        LandCase{"Orc", kOrc, {{1300, 0.2}, {1301, 0.2}, {1302, 0.2}, {1303, 0.2}, {1304, 0.2}}},
        // Three fresh draws: the fourth kind is 1.2 %, not 10 %.
        LandCase{"Dark", kDark, {{1400, 0.6}, {1401, 0.28}, {1402, 0.108}, {1403, 0.012}}}),
    [](const ::testing::TestParamInfo<LandCase>& info) { return std::string(info.param.land); });

TEST_F(EnemySetUp, SizeClassScalesHitPointsAndBlow) {
    int small = 0, normal = 0, big = 0;
    for (int i = 0; i < kLives; ++i) {
        Enemy& enemy = Spawn(kHuman);
        const float scale = enemy.transform().localScale().x;
        const float baseHp = static_cast<float>(enemy.enemyObject->hp);
        // The two fixed classes are matched by their exact scale. Any other scale lands in the
        // last branch, where the range check rejects one that belongs to no class.
        if (scale == 0.8f) {
            ++small;
            EXPECT_EQ(enemy.enemyAttack->power, 7);
            EXPECT_EQ(enemy.hp, baseHp);
        } else if (scale == 1.0f) {
            ++normal;
            EXPECT_EQ(enemy.enemyAttack->power, 8);  // 7 x 1.2 = 8.4, cut to 8
            EXPECT_EQ(enemy.hp, baseHp * 1.5f);
        } else {
            // A big enemy's scale varies within its class, so its blow is checked as a range,
            // while its hit points are doubled whatever the scale.
            ++big;
            EXPECT_GE(scale, 1.2f);
            EXPECT_LE(scale, 1.5f);
            EXPECT_GE(enemy.enemyAttack->power, 8);
            EXPECT_LE(enemy.enemyAttack->power, 10);
            EXPECT_EQ(enemy.hp, baseHp * 2.0f);
        }
        enemy.gameObject().SetActive(false);
    }
    // Of 8000 enemies about 6400 should be small, 1200 normal and 400 big. The rarest class
    // scatters least, so it gets the tighter tolerance.
    EXPECT_NEAR(small / static_cast<double>(kLives), 0.80, 0.015);
    EXPECT_NEAR(normal / static_cast<double>(kLives), 0.15, 0.015);
    EXPECT_NEAR(big / static_cast<double>(kLives), 0.05, 0.01);
}

TEST_F(EnemySetUp, ShowsTheTemplatesModelWeaponAndSkin) {
    // Every template is edited, so the values hold whichever one the random elf pick chooses.
    EachTemplate([](EnemyObject& type) {
        type.enemyType = Type::Jester;
        type.equippedWeapon = Weapon::Axe;
        type.distanceWithPlayer = 3.5f;
        type.level = 4;
    });
    Enemy& enemy = Spawn(kElf);
    // The enum value is the index into the model list, and exactly one model may be on; the
    // weapons follow the same rule.
    for (int i = 0; i < static_cast<int>(enemy.enemies.size()); ++i)
        EXPECT_EQ(enemy.enemies[i]->activeSelf(), i == static_cast<int>(Type::Jester)) << i;
    for (int i = 0; i < static_cast<int>(enemy.weapons.size()); ++i)
        EXPECT_EQ(enemy.weapons[i]->activeSelf(), i == static_cast<int>(Weapon::Axe)) << i;
    EXPECT_EQ(enemy.pathAgent->endReachedDistance, 3.5f);
    EXPECT_EQ(enemy.level, 4);
    EXPECT_TRUE(enemy.isAlive);
    EXPECT_EQ(Active("EnemyEnable"), 1);
    // The skin of its type, fully opaque.
    const engine::Color skin = registry->enemyMaterials[static_cast<int>(Type::Jester)]->color();
    const engine::Color body = BodyColor(enemy);
    EXPECT_EQ(body.r, skin.r);
    EXPECT_EQ(body.a, 1.0f);

    // The enemy that carried the axe goes back to the pool first, so the next set-up has to hide a
    // weapon left showing by the previous life.
    enemy.gameObject().SetActive(false);
    EachTemplate([](EnemyObject& type) { type.equippedWeapon = Weapon::None; });
    Enemy& again = Spawn(kElf);
    for (const engine::Ref<engine::GameObject>& weapon : again.weapons)
        EXPECT_FALSE(weapon->activeSelf());
}

TEST_F(EnemySetUp, OverNoLandAFreshEnemyHasNoTemplateAndAReusedOneKeepsItsLast) {
    // A first life over no land has nothing to fall back on: no template, and therefore no model.
    Enemy& fresh = Spawn(kNowhere);
    EXPECT_FALSE(fresh.enemyObject);
    for (const engine::Ref<engine::GameObject>& model : fresh.enemies)
        EXPECT_FALSE(model->activeSelf());
    fresh.gameObject().SetActive(false);

    Enemy& placed = Spawn(kElf);
    const int hp = placed.enemyObject->hp;
    placed.gameObject().SetActive(false);
    Enemy& lost = Spawn(kNowhere);
    // Both pointers must be the same object, otherwise the kept template below would prove nothing
    // about reuse.
    EXPECT_EQ(&lost, &placed);
    ASSERT_TRUE(lost.enemyObject);
    EXPECT_EQ(lost.enemyObject->hp, hp);
}

TEST_F(EnemySetUp, EngagesInsideTheSquaredRecognizeDistanceOnly) {
    // 400 squared is 20 m.
    Enemy& near = Spawn({0.0f, 0.0f, 19.0f});
    // With the mage at the origin the squared distances are 361 and 441, one on each side of 400.
    Enemy& far = Spawn({0.0f, 0.0f, -21.0f});
    Frames(3);
    EXPECT_EQ(near.ani->GetFloat("Speed_f"), 0.5f);
    EXPECT_TRUE(near.pathAgent->canMove);
    EXPECT_TRUE(near.rVO->enabled());
    EXPECT_EQ(far.ani->GetFloat("Speed_f"), 0.0f);
    EXPECT_FALSE(far.pathAgent->canMove);
    // The distance decides whether an enemy moves, not whether it has a target: the far one
    // already points at the mage.
    EXPECT_EQ(far.target.get(), &mage->gameObject());
}

TEST_F(EnemySetUp, LostFarFromItsTargetGoesBackWithoutReward) {
    // Both enemies count as engaged at this setting, so the recognize distance cannot be what
    // separates them.
    EachTemplate([](EnemyObject& type) { type.recognizeDistance = 1.0e6f; });
    Enemy& near = Spawn({19.8f, 0.0f, 0.0f});
    Enemy& lost = Spawn({20.0f, 0.0f, 0.0f});
    // 77.4 m and 77.6 m away: the cut is a squared distance of 6000.
    mage->transform().SetPosition({-57.6f, 0.0f, 0.0f});
    // The squared distances are about 5991 and 6022, so only the second enemy passes the cut of
    // 6000.
    Frames(2);
    EXPECT_TRUE(near.gameObject().activeSelf());
    EXPECT_FALSE(lost.gameObject().activeSelf());
    // Going back to the pool this way is not a kill, so no gold is paid.
    EXPECT_EQ(save->gold, 0);
}

struct StrikeCase {
    const char* name;
    EnemyObject::WeaponType weaponType;
    EnemyObject::MeleeType meleeType;
    const char* state;  // the clip the blow plays; empty: none
    float period;       // a shot's release starts the delay again
};

class Strikes : public EnemyWorld, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, AnEnemyAtItsTargetStrikesOnceTheTimerRunsOutThenEveryDelay) {
    const StrikeCase& strike = GetParam();
    EachTemplate([&](EnemyObject& type) {
        type.weaponType = strike.weaponType;
        type.meleeType = strike.meleeType;
        // The enemy spawns 2 m away, already inside this reach, so the first strike measures the
        // timer and not a long walk.
        type.distanceWithPlayer = 3.0f;
    });
    Enemy& enemy = Spawn({0.0f, 0.0f, 2.0f});
    int strikes = 0;
    bool striking = false;
    float firstStrike = -1.0f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        const bool now = enemy.ani->IsInState(strike.state);
        // Only the frame that enters the clip counts, so a clip lasting many frames is one strike.
        if (now && !striking) {
            ++strikes;
            if (firstStrike < 0.0f) firstStrike = static_cast<float>(frame) * kFrame;
        }
        striking = now;
    }
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    // Pairs without a clip end here, before their period of 0 could be used as a divisor.
    if (std::string(strike.state).empty()) {
        EXPECT_EQ(strikes, 0);
        EXPECT_TRUE(enemy.ani->IsInState("Idle"));
        return;
    }
    // The chase frames keep the timer at 1 until it arrives; then 1 s, then every period.
    EXPECT_GT(firstStrike, 0.9f);
    EXPECT_LT(firstStrike, 1.3f);
    // The first strike plus every whole period left in the 8 s. A bow that first fires at 1.1 s
    // has 6.9 / 2.6 = 2.65 periods left, so 1 + 2 = 3 strikes.
    EXPECT_EQ(strikes, 1 + static_cast<int>((8.0f - firstStrike) / strike.period));
}

// Three pairs have a clip and two have none. The shots have longer periods than the one-handed
// blow because their delay starts again at the release, partway through the clip.
INSTANTIATE_TEST_SUITE_P(Weapons, Strikes,
                         ::testing::Values(StrikeCase{.name = "OneHand",
                                                      .weaponType = EnemyObject::WeaponType::Melee,
                                                      .meleeType = EnemyObject::MeleeType::OneHand,
                                                      .state = "OneHand",
                                                      .period = 1.0f},
                                           StrikeCase{.name = "Throw",
                                                      .weaponType = EnemyObject::WeaponType::Throw,
                                                      .meleeType = EnemyObject::MeleeType::Stab,
                                                      .state = "Throw",
                                                      .period = 3.45f},
                                           StrikeCase{.name = "Bow",
                                                      .weaponType = EnemyObject::WeaponType::Bow,
                                                      .meleeType = EnemyObject::MeleeType::TwoHand,
                                                      .state = "Bow",
                                                      .period = 2.6f},
                                           StrikeCase{.name = "TwoHand",
                                                      .weaponType = EnemyObject::WeaponType::Melee,
                                                      .meleeType = EnemyObject::MeleeType::TwoHand,
                                                      .state = "",
                                                      .period = 0.0f},
                                           StrikeCase{.name = "ThrowOneHand",
                                                      .weaponType = EnemyObject::WeaponType::Throw,
                                                      .meleeType = EnemyObject::MeleeType::OneHand,
                                                      .state = "",
                                                      .period = 0.0f}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

// The size classes and the cadences are the scene's: a table of other values makes other enemies.
TEST_F(EnemySetUp, SizeClassesAndCadencesComeFromTheTables) {
    // The tables are written to the prefab before the first Spawn, so the enemy made from it
    // carries them.
    Enemy& prefab = *enemyPrefab->GetComponent<Enemy>();
    // A single class with equal scale limits takes the chance out of the result: the scale is 2,
    // the blow 7 x 3 = 21 and the hit points four times the template's.
    prefab.sizeClasses = {{.lastRoll = 99, .minScale = 2.0f, .maxScale = 2.0f, .blowFactor = 3.0f, .hpFactor = 4.0f}};
    prefab.attackCadences = {{.weaponType = EnemyObject::WeaponType::Melee, .firstAttack = 0.25f, .attackDelay = 5.0f}};
    Enemy& enemy = Spawn(kHuman);
    EXPECT_EQ(enemy.transform().localScale().x, 2.0f);
    EXPECT_EQ(enemy.enemyAttack->power, 21);
    EXPECT_EQ(enemy.hp, 4.0f * static_cast<float>(enemy.enemyObject->hp));
    // No frame has run since the spawn, so the timer still holds its starting value.
    EXPECT_EQ(enemy.attackTimer, 0.25f);
    EXPECT_EQ(enemy.attackDelay, 5.0f);

    // A weapon type without a cadence keeps the timing it had.
    enemy.gameObject().SetActive(false);
    EachTemplate([](EnemyObject& type) { type.weaponType = EnemyObject::WeaponType::Bow; });
    // 7 appears in no table, so finding it again after the next set-up shows that the timer was
    // left alone.
    enemy.attackTimer = 7.0f;
    Enemy& again = Spawn(kHuman);
    ASSERT_EQ(&again, &enemy);
    EXPECT_EQ(again.attackTimer, 7.0f);
    EXPECT_EQ(again.attackDelay, 5.0f);
}

TEST_F(EnemySetUp, TheSwingOpensAndClosesTheBlow) {
    Enemy& enemy = Spawn({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(enemy.attackCol->enabled());
    // A value other than -1 is needed first, or the reset made by the event could not be seen.
    enemy.ani->SetInteger("MeleeType_int", 1);
    enemy.AnimationEvent("OneHand");
    EXPECT_TRUE(enemy.attackCol->enabled());
    EXPECT_EQ(enemy.ani->GetInteger("MeleeType_int"), -1);
    enemy.AnimationEvent("EndAttack");
    EXPECT_FALSE(enemy.attackCol->enabled());
}

TEST_F(EnemySetUp, AWandMissileLeavesAtHeightOneTurnedLevelTowardTheMage) {
    EachTemplate([](EnemyObject& type) {
        type.weaponType = EnemyObject::WeaponType::Throw;
        type.meleeType = EnemyObject::MeleeType::Stab;
    });
    // The events spawn their shots by tag, so both pools must be registered before an event is
    // sent.
    pool->pools.push_back({"DarkMissile", world.CreatePrefab("DarkMissile"), 0});
    pool->pools.push_back({"EnemyArrow", world.CreatePrefab("EnemyArrow"), 0});
    Enemy& enemy = Spawn({10.0f, 0.0f, 10.0f});
    // The wand hangs at 3.7, away from both the ground and height 1, so the missile's height
    // cannot have come from it.
    enemy.weapons[static_cast<int>(Weapon::Wand)]->transform().SetPosition({10.0f, 3.7f, 10.0f});
    enemy.AnimationEvent("Shoot");
    engine::GameObject* missile = LastActive("DarkMissile");
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->transform().position().y, 1.0f);
    const engine::Vector3 heading = missile->transform().forward();
    EXPECT_NEAR(heading.y, 0.0f, 1e-5f);
    // From (10, 10) to the mage at the origin the level direction is (-1, -1) divided by the root
    // of 2, about -0.707 on each axis.
    EXPECT_NEAR(heading.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(heading.z, -std::sqrt(0.5f), 1e-4f);
    // The release itself restarts the attack delay.
    EXPECT_EQ(enemy.attackTimer, enemy.attackDelay);

    // Unlike the missile, the arrow leaves exactly where the bow is, height included. The event
    // name alone selects the shot here, as the template still says Throw.
    const engine::Vector3 bow{10.0f, 1.4f, 10.5f};
    enemy.weapons[static_cast<int>(Weapon::Bow)]->transform().SetPosition(bow);
    enemy.ani->SetBool("Shoot_b", true);
    enemy.AnimationEvent("ShootArrow");
    ASSERT_NE(LastActive("EnemyArrow"), nullptr);
    EXPECT_EQ(LastActive("EnemyArrow")->transform().position(), bow);
    enemy.AnimationEvent("EndShootArrow");
    EXPECT_FALSE(enemy.ani->GetBool("Shoot_b"));
}

}  // namespace
}  // namespace enemytest
