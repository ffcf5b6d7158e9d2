#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The small single-purpose components where the scene uses them: the scene-wide settings, the start
// markers, the arrow to the boss, the labels over the field events, the title's clouds, the fireworks of
// a cleared stage and the HUD's waypoint ordering. Built last, over objects the other builders made.
void BuildSmallComponents(engine::World& world, CoreObjects& core);

}  // namespace scene
