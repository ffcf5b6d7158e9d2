#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// How the mage gets about: the ground it may not walk onto, the on-screen stick on the HUD canvas and
// the bird grant.
void BuildMovement(engine::World& world, CoreObjects& core);

}  // namespace scene
