#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The Jester, boss of the first stage, under `parent` at its place in the Human land, switched on.
engine::GameObject& BuildJesterBoss(engine::World& world, engine::Transform& parent, const char* name);

// The Jester's clips: idle, run, the meeting pose, the one-hand blow, the smoke and the death, with their events.
std::shared_ptr<const engine::AnimatorController> JesterBossController();

}  // namespace scene
