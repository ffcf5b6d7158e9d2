#pragma once

#include "engine/tween/TweenHandle.hpp"

namespace engine {
class Transform;
}

// How the field magics end: they shrink to nothing over `seconds` of game time, then switch their object off.
class ShrinkAway {
public:
    static engine::TweenHandle Start(engine::Transform& transform, float seconds);
};
