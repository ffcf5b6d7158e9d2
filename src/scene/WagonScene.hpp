#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The roulette wagons, one beside each stage's start point, and their buy buttons on the HUD.
void BuildWagons(engine::World& world, CoreObjects& core);

}  // namespace scene
