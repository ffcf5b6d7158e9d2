#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The camera pad on the HUD that turns the play camera, and the small camera components: the listener the
// cinematic front cameras silence, their zoom-in and shake, and the light that follows the mage.
void BuildCameras(engine::World& world, CoreObjects& core);

}  // namespace scene
