#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The four territories the spawner reads, on the layer "Territory": Human to the south around the tutorial
// and first start points, Elf to the east, Orc to the north, Dark to the west, meeting at the field's centre.
void BuildTerritories(engine::World& world);

}  // namespace scene
