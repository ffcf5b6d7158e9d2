#pragma once

#include <memory>

#include "scene/CoreScene.hpp"

namespace engine {
class AnimatorController;
class GameObject;
class World;
}  // namespace engine

class Player;

namespace scene {

// The mage's animation states, their timed events and the parameters the game sets.
std::shared_ptr<const engine::AnimatorController> MageAnimator();

// The mage's own object tree: body and hat, fire point, barrier, dagger, heal effect, orbit ring, animator,
// controller, sensor, path agent and camera shake. Needs no other object, so tests build it alone.
Player& BuildMage(engine::World& world);

// The template of the mage's shot (pool tag "projectile").
engine::GameObject& BuildProjectile(engine::World& world);

// The mage with its orbit ring.
void BuildPlayer(engine::World& world, CoreObjects& core);

// What the mage meets once the camera rig, the pool and the HUD exist: the camera it waits for and shakes,
// its projectile template and the panels it opens.
void FinishPlayer(engine::World& world);

}  // namespace scene
