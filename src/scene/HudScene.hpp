#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The interface the record switches and refreshes: the HUD controller and its objects.
void BuildHud(engine::World& world, CoreObjects& core);

}  // namespace scene
