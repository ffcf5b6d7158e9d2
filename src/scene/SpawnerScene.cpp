#include "scene/SpawnerScene.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"

namespace scene {

namespace {

// Each land is a square turned 45 degrees whose centre sits on one side of the field, so the four meet along
// the diagonals. They reach past the cliffs that ring the 140 m field, so the mage is over a land wherever
// it can stand or fly.
constexpr float kLandReach = 160.0f;
// Downward rays start at ground level, so the tops lie below it.
constexpr float kLandTop = -1.0f;
constexpr float kLandDepth = 1.0f;

struct Land {
    const char* name;
    engine::Vector3 centre;  // on the ground plane
};

const Land kLands[] = {
    {"Human", {0.0f, 0.0f, -kLandReach}},
    {"Elf", {kLandReach, 0.0f, 0.0f}},
    {"Orc", {0.0f, 0.0f, kLandReach}},
    {"Dark", {-kLandReach, 0.0f, 0.0f}},
};

}  // namespace

void BuildTerritories(engine::World& world) {
    const int layer = engine::LayerMask::AddLayer(EnemySpawnPoints::kTerritoryLayer);
    // Only rays read the lands: no body or trigger ever meets them.
    for (int other = 0; other < engine::kLayerCount; ++other)
        engine::Physics::IgnoreLayerCollision(layer, other);

    const float side = kLandReach * std::sqrt(2.0f);
    engine::Transform& lands = world.CreateGameObject("Territories").transform();
    for (const Land& land : kLands) {
        engine::GameObject& object = world.CreateGameObject(land.name, &lands);
        object.SetLayer(layer);
        object.transform().SetPositionAndRotation({land.centre.x, kLandTop - 0.5f * kLandDepth, land.centre.z},
                                                  engine::Euler(0.0f, 45.0f, 0.0f));
        object.AddComponent<engine::BoxCollider>().size = {side, kLandDepth, side};
    }
}

}  // namespace scene
