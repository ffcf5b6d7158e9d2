#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The field groups that the stage flow shows and hides: field events, wagons, bards and boxes.
void BuildField(engine::World& world, CoreObjects& core);

}  // namespace scene
