#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The tutorial's boss, hovering near the tutorial's start, and the final boss, in the Dark land; both
// under `parent`, switched on.
engine::GameObject& BuildTutoBoss(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildLastBoss(engine::World& world, engine::Transform& parent, const char* name);

// The flying bosses' clips: idle and forward flight, talking and clapping poses, the two casts, the
// longbow shot and the death, with their events.
std::shared_ptr<const engine::AnimatorController> FlyingBossController();

}  // namespace scene
