/*
 * Checks that the mage is wired up properly in the loaded game scene, where the save record,
 * object pool, UI and physics layers are the game's own. It looks first at the references and
 * starting values, then follows a shot from an enemy in range to the pooled projectile, and a
 * touch from the input system to the dash.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "game/player/TargetProjectile.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using PlayerScene = testsupport::StoredGameTest;

TEST_F(PlayerScene, TheMageStartsWhole) {
    const Player& mage = *Player::instance;
    EXPECT_TRUE(mage.isAlive);
    // The maximum is 100 plus the record's addedHp, so the check holds for whatever bonus the
    // stored game carries.
    EXPECT_FLOAT_EQ(mage.fullHp, static_cast<float>(SaveManager::instance->addedHp + 100));
    EXPECT_FLOAT_EQ(mage.currentHp, mage.fullHp);
    EXPECT_TRUE(mage.ani && mage.controller && mage.impulseSource && mage.rangeSensor && mage.brain);
    EXPECT_EQ(mage.mainCam.get(), engine::Camera::main());
    EXPECT_EQ(mage.barrier->name(), "ForceField");
    EXPECT_TRUE(mage.followCamera && mage.followCamera->gameObject().activeInHierarchy());
    EXPECT_TRUE(mage.skinnedMeshRenderer && mage.hatRenderer && mage.firePoint && mage.daggerCol);
    EXPECT_EQ(mage.orbits.size(), 5u);
    EXPECT_TRUE(UIManager::instance->dieInfo && UIManager::instance->setting);
    // Player and Enemy layers ignore each other in the physics, so the mage and enemies on those
    // layers do not block one another.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::LayerMask::NameToLayer("Player"),
                                                         engine::LayerMask::NameToLayer("Enemy")));
}

// An enemy in range is shot at by itself with the pool's projectile, guided as a new game sets it.
TEST_F(PlayerScene, TheMageShootsAnEnemyInRangeWithItsPooledProjectile) {
    Player& mage = *Player::instance;
    // The field's own enemies leave, so the mage has this one to aim at.
    GameManager::instance->spawnPoints->StopSpawn();
    // Runs after StopSpawn, so that no new enemy takes the place of those being switched off.
    ObjectPooler::instance->DisableAll();
    engine::GameObject& enemy = world().CreateGameObject("Goblin");
    enemy.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    enemy.transform().SetPosition(mage.transform().position() + engine::Vector3(0.0f, 0.0f, 8.0f));
    // A layer and a collider are enough to be aimed at; this target carries no enemy script.
    enemy.AddComponent<engine::SphereCollider>().radius = 0.5f;
    Frames(60);
    // Fatal on purpose: without a pooled shot, the lookup and Member(0) below would have nothing
    // valid to read.
    ASSERT_GT(ObjectPooler::instance->MemberCount("projectile"), 0);
    const ObjectPooler::Queue& shots = ObjectPooler::instance->poolDictionary.find("projectile")->second;
    const TargetProjectile* shot = shots.Member(0)->GetComponent<TargetProjectile>();
    ASSERT_NE(shot, nullptr);
    // The shot is expected to hold a target because guiding is on, so the setting is confirmed
    // before the target is compared.
    ASSERT_TRUE(SaveManager::instance->guideMissile);
    EXPECT_TRUE(shot->isActiveAndEnabled());
    EXPECT_EQ(shot->target.get(), &enemy.transform());
}

TEST_F(PlayerScene, TheShotCarriesAProjectileRecordOnItsOwnTrigger) {
    engine::GameObject* shot = ObjectPooler::instance->GetSpawnFromPool("projectile", {0.0f, 1.0f, 50.0f});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->CompareTag("PlayerMagic"));
    const PlayerMagic* record = shot->GetComponent<PlayerMagic>();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isProjectile);
    EXPECT_GT(record->power, 0);
    ASSERT_TRUE(record->col);
    // As a trigger the shot reports overlaps without pushing what it meets, and the collider has
    // to be enabled for that as soon as the shot leaves the pool.
    EXPECT_TRUE(record->col->isTrigger);
    EXPECT_TRUE(record->col->enabled());
    EXPECT_NE(shot->GetComponent<TargetProjectile>(), nullptr);
}

// The teleport button, once shown and full, dashes the mage ten units ahead at a touch.
TEST_F(PlayerScene, ATouchOnTheTeleportButtonDashesTheMage) {
    Player& mage = *Player::instance;
    engine::Image& button = *UIManager::instance->teleport;
    button.gameObject().SetActive(true);
    // The button has to be full, since Teleport does nothing on a partly filled one.
    button.SetFillAmount(1.0f);
    const engine::Vector3 before = mage.transform().position();
    const engine::Vector2 at = button.GetComponent<engine::RectShape>()->ScreenRect().center();
    engine::Input& input = world().System<engine::Input>();
    input.InjectPointerDown(3, at);
    Frames(1);
    input.InjectPointerUp(3, at);
    Frames(2);  // the dash lands at the tweens' next advance
    const engine::Vector3 after = mage.transform().position();
    // Height is left out because the dash sets the mage on the ground. Only the ten units across
    // the field count, give or take half a unit.
    EXPECT_NEAR(engine::Distance(engine::Vector3(before.x, 0.0f, before.z), engine::Vector3(after.x, 0.0f, after.z)),
                10.0f, 0.5f);
    // The dash empties the button, and these few frames are too short to fill it again.
    EXPECT_LT(button.fillAmount(), 1.0f);
}

}  // namespace
