#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The four treasure boxes and the four bards under "Treasures" and "Poets": their places, lids and glows,
// the boxes' open buttons and flying icons on the HUD, the bards' offers with their cameras and buttons, and
// the hint cameras the bards' adverts show (each goes off again by itself). Built after the HUD and the
// advert controller.
void BuildTreasures(engine::World& world, CoreObjects& core);

}  // namespace scene
