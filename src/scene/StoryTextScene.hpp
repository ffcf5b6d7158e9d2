#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The story around the field and the texts in the player's language: the villager by the first wagon with
// the quest letter it brings, the quest panel that calls up the first dialogue, the dialogues' lines, the
// menu titles and the information panel.
void BuildStoryTexts(engine::World& world, CoreObjects& core);

}  // namespace scene
