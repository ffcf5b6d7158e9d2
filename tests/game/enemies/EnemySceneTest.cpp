/*
 * Runs against the loaded default scene, so it checks the real prefabs and template lists rather
 * than hand-built ones. The fixture quiets the scene after the base set-up; tests then read a pool
 * prefab through Template or bring a live enemy in through Place. The first two tests check wiring
 * and data, the last two step frames and watch hit points fall on either side. All of them reach
 * the scene through the managers' static instances, which exist only once SetUp has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/enemies/EnemyProjectile.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// The default scene with its own enemies cleared, so a test places the ones it looks at.
class EnemyScene : public testsupport::StoredGameTest {
protected:
    void SetUp() override {
        StoredGameTest::SetUp();
        // Without the stop, the spawn routine would keep adding enemies while a test steps its
        // frames; without the DisableAll, those it has already placed would stay active.
        GameManager::instance->spawnPoints->StopSpawn();
        ObjectPooler::instance->DisableAll();
    }
    // Returns the pool's prefab itself, not a pooled copy. An unknown tag records a failure and
    // falls back to the pooler's own object, so there is still something to bind the reference to.
    static const engine::GameObject& Template(const char* tag) {
        for (const ObjectPooler::Pool& entry : ObjectPooler::instance->pools) {
            if (entry.tag == tag) return *entry.prefab;
        }
        ADD_FAILURE() << tag;
        return ObjectPooler::instance->gameObject();
    }
    static Enemy& Place(const engine::Vector3& at) {
        return *ObjectPooler::instance->GetSpawnFromPool("commonEnemy", at)->GetComponent<Enemy>();
    }
    static bool Holds(const std::vector<Enemy::Template>& list, const Enemy::Template& type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    }
};

TEST_F(EnemyScene, TheHumanoidTemplateIsWiredAndItsListsAreFull) {
    const engine::GameObject& prefab = Template("commonEnemy");
    const Enemy* enemy = prefab.GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(prefab.layer(), engine::LayerMask::NameToLayer("Enemy"));
    EXPECT_TRUE(enemy->ani && enemy->pathAgent && enemy->rVO && enemy->aIDestination && enemy->rangeSensor);
    EXPECT_TRUE(enemy->enemyAttack && enemy->attackCol && enemy->iceFog);
    EXPECT_TRUE(enemy->attackCol->gameObject().CompareTag("EnemyAttack"));
    // The blow collider starts closed; it is opened and closed by animation events during a swing.
    EXPECT_FALSE(enemy->attackCol->enabled());
    // Texts rise from the first child.
    EXPECT_EQ(prefab.ChildObject(0)->name(), "TextAnchor");
    // This stops the test on a wrong count because the type check below relies on twelve models.
    ASSERT_EQ(enemy->enemies.size(), 12u);
    for (const engine::Ref<engine::GameObject>& model : enemy->enemies)
        EXPECT_NE(model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true), nullptr);
    EXPECT_EQ(enemy->weapons.size(), 6u);
    EXPECT_GE(enemy->goblinEnemyObject.size(), 2u);
    EXPECT_GE(enemy->goblinStrongEnemy.size(), 3u);
    EXPECT_GE(enemy->elfEnemy.size(), 4u);
    EXPECT_GE(enemy->orcEnemy.size(), 5u);
    EXPECT_GE(enemy->undeadEnemy.size(), 4u);
    for (const auto* list : {&enemy->goblinEnemyObject, &enemy->goblinStrongEnemy, &enemy->elfEnemy, &enemy->orcEnemy,
                             &enemy->undeadEnemy}) {
        for (const Enemy::Template& type : *list) {
            // The type is used as an index into the twelve models, so 11 is the highest value that
            // still finds one.
            EXPECT_LT(static_cast<int>(type->enemyType), 12) << type->name;
            EXPECT_GT(type->hp, 0) << type->name;
            // recognizeDistance is a squared distance while distanceWithPlayer is in plain metres,
            // hence the square: a template that halts at 3.5 m needs more than 12.25 here, or it
            // would halt outside the range in which it engages.
            EXPECT_GT(type->recognizeDistance, type->distanceWithPlayer * type->distanceWithPlayer) << type->name;
            // Every template strikes: the pairs without a clip would only stand and stare.
            const bool strikes = type->weaponType == EnemyObject::WeaponType::Bow ||
                                 (type->weaponType == EnemyObject::WeaponType::Throw &&
                                  type->meleeType == EnemyObject::MeleeType::Stab) ||
                                 (type->weaponType == EnemyObject::WeaponType::Melee &&
                                  type->meleeType == EnemyObject::MeleeType::OneHand);
            EXPECT_TRUE(strikes) << type->name;
        }
    }
    for (const char* shot : {"DarkMissile", "EnemyArrow"}) {
        const engine::GameObject& object = Template(shot);
        EXPECT_TRUE(object.CompareTag("EnemyAttack")) << shot;
        EXPECT_NE(object.GetComponent<EnemyProjectile>(), nullptr) << shot;
        ASSERT_NE(object.GetComponent<EnemyAttack>(), nullptr) << shot;
        EXPECT_GT(object.GetComponent<EnemyAttack>()->power, 0) << shot;
    }
}

TEST_F(EnemyScene, EachLandDressesItsEnemiesFromItsOwnList) {
    const GameManager& registry = *GameManager::instance;
    struct Land {
        const engine::Transform* start;
        std::vector<const std::vector<Enemy::Template>*> lists;
    };
    const Enemy& prefab = *Template("commonEnemy").GetComponent<Enemy>();
    const Land lands[] = {
        {registry.humanStartPosition.get(), {&prefab.goblinEnemyObject, &prefab.goblinStrongEnemy}},
        {registry.elfStartPosition.get(), {&prefab.elfEnemy}},
        {registry.orcStartPosition.get(), {&prefab.orcEnemy}},
        {registry.darkStartPosition.get(), {&prefab.undeadEnemy}},
    };
    for (const Land& land : lands) {
        ASSERT_NE(land.start, nullptr);
        // The pick is random, so each land gets twenty set-ups, and a single template from another
        // land's list fails the test.
        for (int i = 0; i < 20; ++i) {
            Enemy& enemy = Place(land.start->position());
            ASSERT_TRUE(enemy.enemyObject);
            bool found = false;
            for (const auto* list : land.lists)
                found = found || Holds(*list, enemy.enemyObject);
            EXPECT_TRUE(found) << land.start->gameObject().name() << " " << enemy.enemyObject->name;
            // Switching the enemy off hands it back to the pool, so the next Place runs the set-up
            // again.
            enemy.gameObject().SetActive(false);
        }
    }
}

TEST_F(EnemyScene, AMagicCastOnAnEnemyHurtsItThroughItsContact) {
    const engine::Vector3 at = Player::instance->transform().position() + engine::Vector3(6.0f, 0.0f, 0.0f);
    Enemy& enemy = Place(at);
    // Set after Place, because the set-up writes hp from the template. At 1.0e6 a float still
    // resolves steps of 0.0625, so even a small hit shows.
    enemy.hp = 1.0e6f;
    ObjectPooler::instance->SpawnFromPool("Lv1_Fire", at);
    Frames(10);
    EXPECT_LT(enemy.hp, 1.0e6f);
}

TEST_F(EnemyScene, AnEnemyAtTheMagesSideWoundsIt) {
    Player& mage = *Player::instance;
    // The healing orbit would mend the wound before it is read.
    for (const auto& orbit : mage.orbits)
        orbit->gameObject().SetActive(false);
    // Read once the orbits are off, so that the later comparison sees wounds alone.
    const float whole = mage.currentHp;
    Enemy& enemy = Place(mage.transform().position() + engine::Vector3(1.5f, 0.0f, 0.0f));
    enemy.hp = 1.0e6f;  // the mage's own shots must not end the test
    // Five seconds at 60 frames a second, enough for the enemy to close in, wait out its first
    // attack timer and strike.
    Frames(5 * 60);
    EXPECT_TRUE(enemy.isAlive);
    EXPECT_LT(mage.currentHp, whole);
}

}  // namespace
