#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The mage with its orbit ring and the templates of the ground companions.
void BuildPlayer(engine::World& world, CoreObjects& core);

}  // namespace scene
