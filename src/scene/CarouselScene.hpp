#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The card carousel: a row of one card per stage, opened from the HUD, closed with Back.
void BuildCarousel(engine::World& world, CoreObjects& core);

}  // namespace scene
