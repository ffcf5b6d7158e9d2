#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The stage registry's scene objects: the start point of each stage band and one boss per stage.
void BuildStage(engine::World& world, CoreObjects& core);

}  // namespace scene
