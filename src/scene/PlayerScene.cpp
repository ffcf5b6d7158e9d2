#include "scene/PlayerScene.hpp"

#include "engine/core/World.hpp"
#include "game/core/SaveManager.hpp"
#include "game/player/Orbit.hpp"
#include "game/player/Player.hpp"

namespace scene {

namespace {

constexpr int kOrbits = 5;         // one per Orbit::AttackType
constexpr int kShurikenRings = 4;  // shurikens circle on four rings
constexpr float kOrbitRadius = 2.5f;

const char* const kOrbitNames[kOrbits] = {"BodyAttackOrbit", "HealerOrbit", "BarrierOrbit", "DrainHPOrbit",
                                          "LightRayOrbit"};

}  // namespace

void BuildPlayer(engine::World& world, CoreObjects& core) {
    engine::GameObject& mage = world.CreateGameObject("Player");
    mage.SetTag("Player");
    Player& player = mage.AddComponent<Player>();

    // The orbiting companions wait switched off until the record says they are owned.
    engine::Transform& ring = world.CreateGameObject("Orbits", &mage.transform()).transform();
    ring.SetLocalPosition({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < kOrbits; ++i) {
        engine::GameObject& orbit = world.CreateGameObject(kOrbitNames[i], &ring);
        orbit.transform().SetLocalPosition({kOrbitRadius, 0.0f, 0.0f});
        orbit.transform().RotateAround(ring.position(), {0.0f, 1.0f, 0.0f}, 72.0f * static_cast<float>(i));
        orbit.SetActive(false);
        player.orbits.emplace_back(orbit.AddComponent<Orbit>());
    }
    engine::Transform& shurikens = world.CreateGameObject("Shuriken", &ring).transform();
    for (int i = 0; i < kShurikenRings; ++i) {
        engine::Transform& shurikenRing = world.CreateGameObject("ShurikenRing", &shurikens).transform();
        shurikenRing.SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(i), 0.0f});
    }

    // Ground companions are cloned from these when bought.
    core.save->knightObj = world.CreatePrefab("Knight");
    core.save->archerObj = world.CreatePrefab("Archer");
}

}  // namespace scene
