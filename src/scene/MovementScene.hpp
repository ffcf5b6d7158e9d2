#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// How the mage gets about: the ground it may not walk onto, the stick mover on the mage, the horse and
// the bird with their own movers, the on-screen stick and the mount buttons on the HUD, and the bird grant.
void BuildMovement(engine::World& world, CoreObjects& core);

}  // namespace scene
