#pragma once

#include "scene/CoreScene.hpp"

namespace scene {

// The road of a run in the scene: the title camera and its touch, the opening, the tutorial's close, the
// ending, the death panel and the stage dialogues. Built last, so the title camera is live at the start.
void BuildStory(engine::World& world, CoreObjects& core);

}  // namespace scene
