/*
 * Fills the game manager with the shared materials and the enemy spawner, then builds the play
 * camera and ties it to the mage. The materials come from the world's asset registry and are kept
 * by reference, so enemies can share them. The camera rig is wired both ways: the orbiting camera
 * follows the mage, while the mage and the manager hold the same brain.
 */
#include "scene/RegistryScene.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

namespace scene {

namespace {

// One skin per humanoid enemy type, in the type's order.
const char* const kEnemySkins[] = {
    "Goblin",     "GoblineFemale", "GoblinWitch", "GoblinHunter",  "GoblinWarrior", "Executioner",
    "ElfAssasin", "Jester",        "Undead",      "UndeadFootman", "UndeadBow",     "UndeadHeavy",
};

constexpr float kPlayFieldOfView = 45.0f;  // the boss-death punch widens it to 55 and back
constexpr float kCameraBlend = 1.0f;

engine::Material& Look(engine::AssetRegistry& assets, const char* name, const engine::Color& color) {
    engine::Material& material = assets.CreateMaterial(name);
    material.SetColor(color);
    return material;
}

void BuildMaterials(engine::World& world, GameManager& registry) {
    engine::AssetRegistry& assets = world.System<engine::AssetRegistry>();
    // Appended in the order of the table, so a skin's position there is its index in
    // enemyMaterials; a skin inserted in the middle shifts those after it. These get no colour
    // here, unlike the ones made through Look.
    for (const char* skin : kEnemySkins)
        registry.enemyMaterials.emplace_back(assets.CreateMaterial(skin));
    registry.iceMaterial = Look(assets, "Ice", {0.6f, 0.85f, 1.0f, 1.0f});
    registry.commonBeeMaterial = Look(assets, "CommonBee", engine::Color::white);
    registry.bossBee = Look(assets, "BossBee", {1.0f, 0.8f, 0.2f, 1.0f});
    registry.yellow = Look(assets, "Yellow", engine::Color::yellow);
    registry.rainbow = Look(assets, "Rainbow", engine::Color::white);
    registry.dragon = Look(assets, "Dragon", engine::Color::white);
}

void BuildCameraRig(engine::World& world, GameManager& registry, Player& mage) {
    engine::GameObject& mainCamera = world.CreateGameObject("Main Camera");
    mainCamera.SetTag("MainCamera");
    engine::Camera& camera = mainCamera.AddComponent<engine::Camera>();
    camera.fieldOfView = kPlayFieldOfView;
    engine::CameraBrain& brain = mainCamera.AddComponent<engine::CameraBrain>();
    brain.defaultBlend = kCameraBlend;

    engine::GameObject& freeLook = world.CreateGameObject("FreeLook Camera");
    engine::FreeLookCamera& orbit = freeLook.AddComponent<engine::FreeLookCamera>();
    orbit.follow = mage.transform();
    orbit.lookAt = mage.transform();
    // The same value as the main camera's own, so the two agree from the start.
    orbit.lens.fieldOfView = kPlayFieldOfView;

    mage.mainCam = camera;
    mage.brain = brain;
    mage.freeLookCamera = orbit;
    registry.brain = brain;
}

}  // namespace

// The game manager is dereferenced without a test, so core.game must be set before this call.
// Materials and spawner are made even without a mage, but then there is no main camera either, and
// the registry's brain stays unset.
void BuildRegistry(engine::World& world, CoreObjects& core) {
    GameManager& registry = *core.game;
    BuildMaterials(world, registry);
    registry.spawnPoints = world.CreateGameObject("EnemySpawnPoints").AddComponent<EnemySpawnPoints>();
    if (Player* mage = world.FindObjectOfType<Player>(true)) BuildCameraRig(world, registry, *mage);
}

}  // namespace scene
