#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class World;
}  // namespace engine

namespace scene {

// The ground bosses, each under `parent` at its place, switched on: the cobra and the treant in the Orc
// land, the golem in the Dark land.
engine::GameObject& BuildKingCobra(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildTreant(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildGolemBoss(engine::World& world, engine::Transform& parent, const char* name);

}  // namespace scene
