#pragma once

#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"

// A poison pool on the ground, left by a spit or a seed in its own colour.
namespace Pollution {

void Leave(const engine::Vector3& position, const engine::Color& color);

}  // namespace Pollution
