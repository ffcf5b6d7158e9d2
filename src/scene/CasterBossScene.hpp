#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scene {

// The bosses of stages 10 to 13 in the Orc land, each under `parent`, switched on.
engine::GameObject& BuildNecromancer(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildMedusa(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildWitch(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildGuardian(engine::World& world, engine::Transform& parent, const char* name);

// A caster's clips: idle, run, its meeting pose (a bool by that name, or "Animation_int" 4 when empty),
// the cast at the goal raising "Shoot", the spell raising "Magic", the laser's head shake, the longbow aim
// and the death.
std::shared_ptr<const engine::AnimatorController> CasterBossController(std::string_view meetingPose);

}  // namespace scene
