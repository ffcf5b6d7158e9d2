#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The three field events under "QuestEnemies" (the chicken, the mushroom and the bat lord): their bodies,
// clips, waiting and fighting components, their canvases with the Fight button on the HUD, and the bird's
// timeline. Built after the HUD and the mounts, whose buttons and bird grant the events use.
void BuildFieldEvents(engine::World& world, CoreObjects& core);

}  // namespace scene
