#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The online services' components: the advert controller and the ranking table's client.
void BuildServices(engine::World& world, CoreObjects& core);

}  // namespace scene
