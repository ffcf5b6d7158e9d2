#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// What the menu panels hold beyond their openers: the shop's buy buttons, the seven-day reward panel and its
// button, and the settings panel's toggles, share and quit.
void BuildMenus(engine::World& world, CoreObjects& core);

}  // namespace scene
