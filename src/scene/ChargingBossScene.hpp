#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The three chargers of the Elf land, each under `parent` at its place, switched on: WolboLyn (its leap
// and dash), Babarian (its axes and spinning dash) and OrkBoss (its spin, stun and pollution).
engine::GameObject& BuildWolboLyn(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildBabarian(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildOrkBoss(engine::World& world, engine::Transform& parent, const char* name);

// Their clips, with the poses and events each one's code sets and handles.
std::shared_ptr<const engine::AnimatorController> WolboLynController();
std::shared_ptr<const engine::AnimatorController> BabarianController();
std::shared_ptr<const engine::AnimatorController> OrkBossController();

}  // namespace scene
