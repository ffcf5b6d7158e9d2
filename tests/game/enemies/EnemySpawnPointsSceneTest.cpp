/*
 * Checks the lands and the spawner as the default scene sets them up. The first two tests query
 * the territory colliders directly, at the start points and over a grid; the last one looks at
 * what the spawner has done by the time the fixture hands over, then steps on to its next try.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"

namespace {

using Territory = EnemySpawnPoints::Territory;
using SpawnerScene = testsupport::StoredGameTest;

TEST_F(SpawnerScene, EachStartPointLiesInTheLandOfItsStages) {
    const GameManager& registry = *GameManager::instance;
    const struct {
        const char* name;
        const engine::Transform* point;
        Territory land;
    } cases[] = {
        {"tutorial", registry.tutoStartPosition.get(), Territory::Human},
        {"human", registry.humanStartPosition.get(), Territory::Human},
        {"elf", registry.elfStartPosition.get(), Territory::Elf},
        {"orc", registry.orcStartPosition.get(), Territory::Orc},
        {"dark", registry.darkStartPosition.get(), Territory::Dark},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.point, nullptr) << c.name;
        EXPECT_EQ(EnemySpawnPoints::TerritoryBelow(c.point->position()), c.land) << c.name;
    }
}

TEST_F(SpawnerScene, TheLandsCoverTheFieldAndTheCliffsAndMeetNothing) {
    // The grid is 54 by 54 points, 6 m apart, and the first hole in the lands stops the test.
    for (float x = -159.0f; x <= 159.0f; x += 6.0f) {
        for (float z = -159.0f; z <= 159.0f; z += 6.0f)
            ASSERT_NE(EnemySpawnPoints::TerritoryBelow({x, 0.0f, z}), Territory::None) << x << ", " << z;
    }
    const int layer = engine::LayerMask::NameToLayer(EnemySpawnPoints::kTerritoryLayer);
    ASSERT_GE(layer, 0);
    // The territory layer must ignore every layer, itself included: its colliders exist to be
    // looked up from above, and bodies would otherwise bump into them.
    for (int other = 0; other < engine::kLayerCount; ++other)
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, other)) << other;
}

TEST_F(SpawnerScene, TheFirstFramePlacedTwoHumanoidsWithTheHumanTheme) {
    // The expectations below hold only if the mage starts in human land, so this is checked first.
    ASSERT_EQ(EnemySpawnPoints::TerritoryBelow(Player::instance->transform().position()), Territory::Human);
    const EnemySpawnPoints& spawner = *GameManager::instance->spawnPoints;
    EXPECT_EQ(spawner.currentTerritory, Territory::Human);
    EXPECT_TRUE(spawner.spawnCoroutine.IsRunning());
    EXPECT_EQ(ObjectPooler::instance->MemberCount("commonEnemy"), 2);
    ASSERT_TRUE(AudioManager::instance->sound->clip);
    EXPECT_EQ(AudioManager::instance->sound->clip->name(), "HumanTheme");

    // Stage 1 in human land: a try every 1.4 s.
    Frames(84);
    EXPECT_EQ(ObjectPooler::instance->MemberCount("commonEnemy"), 3);
}

}  // namespace
