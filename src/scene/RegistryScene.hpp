#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// What the registry points at beyond the stage: the shared materials, the spawner and the play camera rig
// (the main camera with its brain and the orbiting camera around the mage). Built after the mage.
void BuildRegistry(engine::World& world, CoreObjects& core);

}  // namespace scene
