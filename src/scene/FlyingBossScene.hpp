#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The two flyers of the Elf land, each under `parent` at its place, switched on: Horn (hovering, its
// lightning rain and its shot) and ElfBoss (on the ground, its markers and its summons).
engine::GameObject& BuildHorn(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildElfBoss(engine::World& world, engine::Transform& parent, const char* name);

// Their clips: the flying poses, the blow, the longbow attack and the death, each boss with its own events.
std::shared_ptr<const engine::AnimatorController> HornController();
std::shared_ptr<const engine::AnimatorController> ElfBossController();

}  // namespace scene
