#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The beasts of the Dark land, each under `parent` at its place, switched on: the bee queen, the wolf boss
// and the dragon boss.
engine::GameObject& BuildQueenBee(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildBossWolf(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildDragon(engine::World& world, engine::Transform& parent, const char* name);

// Their clips, with the events each boss handles.
std::shared_ptr<const engine::AnimatorController> QueenBeeController();
std::shared_ptr<const engine::AnimatorController> BossWolfController();
std::shared_ptr<const engine::AnimatorController> DragonBossController();

}  // namespace scene
