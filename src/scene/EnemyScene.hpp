#pragma once

#include <memory>

#include "scene/CoreScene.hpp"

namespace engine {
class AnimatorController;
}

namespace scene {

// The humanoid enemy: its templates for the four lands, its animator, the "commonEnemy" pool template
// with models, weapons and blow, and the two shots it fires. Built once the pool, the registry's
// materials and the mage exist.
void BuildEnemies(engine::World& world, CoreObjects& core);

// The humanoid's clips: run, the one-hand blow, the throw, the bow and two deaths, with their events.
std::shared_ptr<const engine::AnimatorController> HumanoidController();

}  // namespace scene
