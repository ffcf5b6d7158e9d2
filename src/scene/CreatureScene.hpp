#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "scene/CoreScene.hpp"

class EnemyAttack;

namespace scene {

// A hit object under `body`, off until a clip's event shows it: a trigger box tagged "EnemyAttack" with its
// hit record.
EnemyAttack& Strike(engine::World& world, engine::GameObject& body, const char* name, const engine::Vector3& at,
                    const engine::Vector3& size, int power);

// The pooled bee and wolf ("Bee", "CommonWolf") with their bodies, sensors, agents and claw or bite.
// Built once the pool and the registry's materials exist.
void BuildPooledCreatures(engine::World& world);

// The dragon roaming the sky and the one-eyed bat hovering in Dark land, both on from the start.
void BuildPlacedCreatures(engine::World& world, CoreObjects& core);

}  // namespace scene
