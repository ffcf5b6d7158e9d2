#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/MageWorld.hpp"
#include "game/player/Orbit.hpp"
#include "game/player/OrbitInfo.hpp"
#include "game/player/Player.hpp"
#include "game/player/Tinkerbell.hpp"
#include "scene/CompanionScene.hpp"
#include "support/PoolMembers.hpp"

namespace {

using engine::Vector3;
using testsupport::Blow;
using AttackType = Orbit::AttackType;

// The mage's world with the companions' templates and the effects they spawn.
class Company : public testsupport::MageWorld {
protected:
    void SetUp() override {
        MageWorld::SetUp();
        for (const char* tag : {"Dust", "Heal", "projectileFlash"}) {
            engine::GameObject& prefab = world.CreatePrefab(tag);
            prefab.AddComponent<DisableTimer>().timer = 0.5f;
            pooler->pools.push_back({tag, prefab, 0});
        }
        scene::BuildCompanionTemplates(world, *pooler);
    }

    Fellow& Hire(Fellow::Job job, const Vector3& at) {
        engine::GameObject& prefab = scene::BuildFellow(world, job);
        engine::GameObject& clone = world.Instantiate(prefab, at, engine::kIdentityRotation);
        Frames(1);
        return *clone.GetComponent<Fellow>();
    }
    Orbit& OwnOrbit(AttackType type, int level) {
        const auto index = static_cast<std::size_t>(type);
        record->orbits[index] = true;
        record->orbitLevel.assign(5, 0);
        record->orbitLevel[index] = level;
        Orbit& orbit = *mage->orbits[index];
        orbit.gameObject().SetActive(true);
        return orbit;
    }
    static bool OnPlayerLayer(const Fellow& fellow) {
        return fellow.gameObject().layer() == engine::LayerMask::NameToLayer("Player");
    }
};

// ---- The knight and the archer ----

// `attackRange` is both the agent's stopping distance and the squared reach: a knight with 25 stands 25
// metres off and strikes only once its target is within 5.
TEST_F(Company, AKnightWithALargeReachStopsAtThatDistanceAndStrikesOnlyWithinItsSquareRoot) {
    Fellow& knight = Hire(Fellow::Job::Knight, {0.0f, 0.0f, 0.0f});
    knight.attackRange = 25.0f;
    knight.ai->endReachedDistance = 25.0f;  // as its first frame would have set from this reach
    engine::GameObject& enemy = Enemy({9.5f, 0.0f, 0.0f});
    bool struck = false;
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        struck = struck || knight.ani->IsInState("Melee Right Attack 02");
    }
    EXPECT_FALSE(struck);
    EXPECT_LT(engine::Magnitude(knight.transform().position()), 0.01f);
    enemy.transform().SetPosition({4.5f, 0.0f, 0.0f});
    for (int i = 0; i < 3 * 60 && !struck; ++i) {
        Frames(1);
        struck = knight.ani->IsInState("Melee Right Attack 02");
    }
    EXPECT_TRUE(struck);
}

TEST_F(Company, AFallenCompanionComesBackBesideTheMageThirtyRealSecondsLater) {
    Fellow& archer = Hire(Fellow::Job::Archer, {6.0f, 0.0f, 6.0f});
    archer.Damage(Attack({40.0f, 0.0f, 0.0f}, {.power = 100000}));
    EXPECT_FALSE(archer.isAlive);
    EXPECT_FLOAT_EQ(archer.currentHp, 0.0f);
    EXPECT_FALSE(OnPlayerLayer(archer));
    EXPECT_FALSE(archer.ai->isActiveAndEnabled());
    // The clock at 0 does not hold the return back.
    engine::Time::SetTimeScale(0.0f);
    Seconds(29.8f);
    EXPECT_FALSE(archer.isAlive);
    Seconds(0.4f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(archer.isAlive);
    EXPECT_FLOAT_EQ(archer.currentHp, archer.fullHp);
    EXPECT_TRUE(OnPlayerLayer(archer));
    EXPECT_TRUE(archer.ai->isActiveAndEnabled());
    const Vector3 at = archer.transform().position();
    for (const float offset : {at.x, at.z}) {
        EXPECT_GE(offset, -3.0f);
        EXPECT_LE(offset, 2.0f);
        EXPECT_FLOAT_EQ(offset, std::round(offset));
    }
    EXPECT_GE(MemberCount("Heal"), 1);
}

// A continuous blow that still covers the fallen companion strikes it again at its re-check: it falls
// again and its 30 s start over from that fall, with no early return left from the first.
TEST_F(Company, AFallUnderAContinuousBlowRestartsTheWaitFromTheLastFall) {
    Fellow& knight = Hire(Fellow::Job::Knight, {6.0f, 0.0f, 6.0f});
    EnemyAttack& fire = Attack(knight.transform().position(), {.power = 100000, .continuousAttack = true});
    knight.Damage(fire);
    ASSERT_FALSE(knight.isAlive);
    Seconds(0.6f);  // one re-check hit it again
    fire.gameObject().SetActive(false);
    Seconds(29.7f);
    EXPECT_FALSE(knight.isAlive) << "the first fall's wait revived it";
    Seconds(0.5f);
    EXPECT_TRUE(knight.isAlive);
    // No second wait is left to act on it later.
    knight.currentHp = 1.0f;
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(knight.currentHp, 1.0f);
}

// A pooled blow that went back to the pool and came out elsewhere is no longer this companion's blow.
TEST_F(Company, TheReCheckHitsOnlyWhileTheBlowIsOnAndClose) {
    Fellow& knight = Hire(Fellow::Job::Knight, {6.0f, 0.0f, 6.0f});
    // On the enemies' layer, so only the direct hit and the re-checks land.
    EnemyAttack& poison = Attack(knight.transform().position(), {.power = 10, .continuousAttack = true, .touches = false});
    knight.Damage(poison);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(knight.currentHp, knight.fullHp - 20.0f);
    poison.transform().SetPosition({40.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(knight.currentHp, knight.fullHp - 20.0f);
    EXPECT_FALSE(knight.continuosAttackTransform);
}

// The stun word is Korean in every language; frost means nothing to a companion.
TEST_F(Company, AStunHoldsTheCompanionSixRealSecondsWithTheKoreanWord) {
    record->language = SaveManager::Language::English;
    Fellow& knight = Hire(Fellow::Job::Knight, {6.0f, 0.0f, 6.0f});
    knight.Damage(Attack({40.0f, 0.0f, 0.0f}, {.power = 5, .stunAttack = true, .frost = true}));
    EXPECT_TRUE(knight.stun);
    EXPECT_EQ(knight.ani->speed, 0.0f);
    EXPECT_EQ(knight.skinnedMeshRenderer->material().color(), engine::Color::gray);
    EXPECT_EQ(LastText(), "스턴");
    engine::Time::SetTimeScale(0.0f);
    Seconds(6.1f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(knight.stun);
    EXPECT_EQ(knight.ani->speed, 1.0f);
    EXPECT_EQ(knight.skinnedMeshRenderer->material().color(), engine::Color::white);
}

// The run reset destroys the clones while their stun, re-check, tint and return are pending.
TEST_F(Company, ADestroyedCompanionsPendingTimersDieWithIt) {
    Fellow& knight = Hire(Fellow::Job::Knight, {6.0f, 0.0f, 6.0f});
    const engine::Ref<engine::GameObject> body(knight.gameObject());
    knight.Damage(Attack(knight.transform().position(), {.power = 5, .stunAttack = true, .continuousAttack = true}));
    knight.Die();
    world.Destroy(knight.gameObject());
    Seconds(31.0f);
    EXPECT_FALSE(body);
    EXPECT_EQ(world.FindObjectOfType<Fellow>(), nullptr);
}

TEST_F(Company, AnIdleArcherNearTheMageLiesDownAndWakesWhenLeftBehind) {
    Fellow& archer = Hire(Fellow::Job::Archer, {1.0f, 0.0f, 1.0f});
    Seconds(5.2f);
    EXPECT_TRUE(archer.sleep->activeSelf());
    EXPECT_TRUE(archer.ani->GetBool("Lay Ground"));
    mage->transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(archer.sleep->activeSelf());
    EXPECT_FALSE(archer.ani->GetBool("Lay Ground"));
    EXPECT_TRUE(archer.ani->GetBool("Run"));
}

// ---- The small flying companion ----

TEST_F(Company, TheFlyingCompanionCirclesTheMageAndShootsLevelAtAnEnemyInRange) {
    engine::GameObject& fairy = *pooler->GetSpawnFromPool("Tinkerbell", {0.0f, 0.0f, 0.0f});
    fairy.transform().SetPosition({2.0f, 1.0f, 0.0f});
    Enemy({-6.0f, 0.0f, 8.0f});
    const Tinkerbell& self = *fairy.GetComponent<Tinkerbell>();
    Seconds(self.attackDelay + 0.8f);
    ASSERT_GE(MemberCount("TinkerbellAttack"), 1);
    const engine::Transform& shot = LastMember("TinkerbellAttack")->transform();
    EXPECT_NEAR(shot.forward().y, 0.0f, 1e-4f);
    // Its line passes through the enemy.
    Vector3 toEnemy = Vector3(-6.0f, 0.0f, 8.0f) - shot.position();
    toEnemy.y = 0.0f;
    const Vector3 across = toEnemy - shot.forward() * engine::Dot(toEnemy, shot.forward());
    EXPECT_LT(engine::Magnitude(across), 0.3f);
    // It has moved round the mage at its own pace and stays at its distance.
    const Vector3 at = fairy.transform().position();
    EXPECT_NEAR(std::hypot(at.x, at.z), 2.0f, 0.05f);
}

// Every switch-on starts a bob; the one of the life before must not keep running beside it.
TEST_F(Company, TheFlyingCompanionBobsOnceHoweverOftenItIsSwitchedOnAgain) {
    engine::GameObject& fairy = *pooler->GetSpawnFromPool("Tinkerbell", {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        Seconds(0.3f);
        fairy.SetActive(false);
        fairy.SetActive(true);
    }
    Seconds(2.5f);
    EXPECT_EQ(engine::Tween::KillAll(engine::Ref<engine::Object>(fairy.transform())), 1);
}

// ---- The orbiting companions ----

struct PeriodCase {
    const char* name;
    AttackType type;
    int level;
    float period;  // what the orbit acts at
};

class OrbitPeriods : public Company, public ::testing::WithParamInterface<PeriodCase> {};

// The level shortens the period down to the floor, however high it climbs.
TEST_P(OrbitPeriods, ThePeriodIsTheFixedTimeLessTheLevelAboveTheFloor) {
    const PeriodCase& c = GetParam();
    EXPECT_FLOAT_EQ(OwnOrbit(c.type, c.level).Period(), c.period);
}

INSTANTIATE_TEST_SUITE_P(
    Orbits, OrbitPeriods,
    ::testing::Values(PeriodCase{.name = "BodyAttack", .type = AttackType::BodyAttack, .level = 3, .period = 8.0f},
                      PeriodCase{.name = "Barrier", .type = AttackType::Barrier, .level = 8, .period = 2.0f},
                      PeriodCase{.name = "RayAtTheFloor", .type = AttackType::LightRay, .level = 1000000, .period = 1.0f},
                      PeriodCase{.name = "BodyAtTheTop", .type = AttackType::BodyAttack, .level = INT_MAX, .period = 1.0f},
                      PeriodCase{.name = "NegativeLevel", .type = AttackType::Barrier, .level = -50, .period = 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Company, TheLightRayStrikesADetectedEnemyOncePerFloorPeriodAtAHugeLevel) {
    OwnOrbit(AttackType::LightRay, 1000000);
    const engine::GameObject& enemy = Enemy({4.0f, 0.0f, 4.0f});
    Seconds(31.0f);  // the first period is the fixed one
    const int first = MemberCount("LightRay");
    ASSERT_GE(first, 1);
    EXPECT_EQ(LastMember("LightRay")->transform().position(), enemy.transform().position());
    Seconds(3.0f);
    // Once a second, not once a frame.
    EXPECT_LE(testsupport::ActiveMembers(*pooler, "LightRay"), 2);
}

TEST_F(Company, TheHealerHealsItsLevelEverySecondAndTheDrainDoesNothingByItself) {
    OwnOrbit(AttackType::Healer, 7);
    OwnOrbit(AttackType::DrainHP, 9);
    record->orbitLevel[static_cast<int>(AttackType::Healer)] = 7;
    mage->currentHp = 10.0f;
    Seconds(1.02f);  // the fixed first second, then one heal
    EXPECT_FLOAT_EQ(mage->currentHp, 17.0f);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(mage->currentHp, 24.0f);
}

// A hit that breaks the barrier re-arms it a full period after the break, not after the last arming.
TEST_F(Company, TheBarrierArmsEachPeriodAndReArmsAFullPeriodAfterItBreaks) {
    OwnOrbit(AttackType::Barrier, 8);  // a period of 2 s after the first 10
    Seconds(10.1f);
    ASSERT_TRUE(mage->barrier->activeSelf());
    Seconds(1.5f);
    mage->Damage(Attack({40.0f, 0.0f, 0.0f}, {.power = 1}));
    EXPECT_FALSE(mage->barrier->activeSelf());
    Seconds(1.0f);  // the old schedule would have armed it here
    EXPECT_FALSE(mage->barrier->activeSelf());
    Seconds(1.1f);
    EXPECT_TRUE(mage->barrier->activeSelf());
}

TEST_F(Company, TheBodyAttackDashesOutWithItsHitOpenAndComesBackHome) {
    Orbit& orbit = OwnOrbit(AttackType::BodyAttack, 10);
    const Vector3 home = orbit.originalPosition;
    const engine::GameObject& enemy = Enemy({5.0f, 0.0f, 0.0f});
    Seconds(11.0f);
    ASSERT_TRUE(orbit.attacking);
    EXPECT_TRUE(orbit.sphereCollider->enabled());
    EXPECT_TRUE(orbit.particle->activeSelf());
    Seconds(0.45f);
    EXPECT_LT(engine::Distance(orbit.transform().position(), enemy.transform().position()), 1.5f);
    Seconds(0.6f);
    EXPECT_FALSE(orbit.attacking);
    EXPECT_FALSE(orbit.sphereCollider->enabled());
    EXPECT_LT(engine::Distance(orbit.transform().localPosition(), home), 0.5f);
}

// A switch-off in the middle of a dash closes the hit, and the next life starts idle at home.
TEST_F(Company, AnOrbitSwitchedOffMidDashComesBackCleanNextTime) {
    Orbit& orbit = OwnOrbit(AttackType::BodyAttack, 10);
    Enemy({5.0f, 0.0f, 0.0f});
    Seconds(11.2f);
    ASSERT_TRUE(orbit.attacking);
    orbit.gameObject().SetActive(false);
    EXPECT_FALSE(orbit.sphereCollider->enabled());
    EXPECT_FALSE(orbit.particle->activeSelf());
    Seconds(2.0f);
    orbit.gameObject().SetActive(true);
    EXPECT_FALSE(orbit.attacking);
    EXPECT_FALSE(orbit.sphereCollider->enabled());
    EXPECT_EQ(orbit.transform().localPosition(), orbit.originalPosition);
}

TEST_F(Company, OrbitsHoldStillWhileTheMageIsDown) {
    Orbit& healer = OwnOrbit(AttackType::Healer, 5);
    Orbit& ray = OwnOrbit(AttackType::LightRay, 29);
    Enemy({4.0f, 0.0f, 4.0f});
    Seconds(0.5f);
    mage->isAlive = false;
    const Vector3 healerAt = healer.transform().position();
    const float timer = ray.attackTimer;
    Seconds(3.0f);
    EXPECT_EQ(healer.transform().position(), healerAt);
    EXPECT_FLOAT_EQ(ray.attackTimer, timer);
    EXPECT_EQ(MemberCount("LightRay"), 0);
}

// ---- The shop's orbit labels ----

struct LabelCase {
    const char* name;
    OrbitInfo::Type type;
    bool owned;
    int level;
    SaveManager::Language language;
    const char* text;
};

class OrbitLabels : public Company, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(OrbitLabels, TheLabelShowsTheStrengthOfTheOwnedOrbit) {
    const LabelCase& c = GetParam();
    const auto index = static_cast<std::size_t>(c.type);
    record->orbits[index] = c.owned;
    record->orbitLevel.assign(5, 0);
    record->orbitLevel[index] = c.level;
    record->language = c.language;
    engine::GameObject& widget = world.CreateGameObject("OrbitInfo");
    widget.SetActive(false);
    engine::Text& label = widget.AddComponent<engine::Text>();
    OrbitInfo& info = widget.AddComponent<OrbitInfo>();
    info.type = c.type;
    info.orbitLevel = label;
    widget.SetActive(true);
    EXPECT_EQ(label.text(), c.text);
}

constexpr auto kKo = SaveManager::Language::Korea;
constexpr auto kEn = SaveManager::Language::English;

INSTANTIATE_TEST_SUITE_P(
    Orbits, OrbitLabels,
    ::testing::Values(
        LabelCase{"NotOwned", OrbitInfo::Type::Attack, false, 3, kEn, "-"},
        LabelCase{"AttackKorean", OrbitInfo::Type::Attack, true, 3, kKo, "딜레이 8초"},
        LabelCase{"HealerEnglish", OrbitInfo::Type::Healer, true, 4, kEn, "recure 4per second"},
        LabelCase{"BarrierEnglish", OrbitInfo::Type::Barrier, true, 2, kEn, "Cooldown 8s"},
        LabelCase{"DrainKorean", OrbitInfo::Type::Drain, true, 6, kKo, "성공률 60%"},
        LabelCase{"RayEnglish", OrbitInfo::Type::Ray, true, 5, SaveManager::Language::Japan, "Cooldown 15s"},
        // The orbits never act faster than their floor, and the label says so.
        LabelCase{"RayPastTheFloor", OrbitInfo::Type::Ray, true, 40, kEn, "Cooldown 1s"},
        LabelCase{"DrainHugeLevel", OrbitInfo::Type::Drain, true, INT_MAX, kEn, "Success : 21474836470%"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
