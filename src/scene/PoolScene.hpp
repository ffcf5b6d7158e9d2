#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The object pool: one entry and template for every pool tag, and the canvas the floating texts rise on.
// Built after the sound manager, which the pool mutes at its creation.
void BuildPool(engine::World& world);

}  // namespace scene
