#pragma once

#include "engine/fx/Renderer.hpp"

namespace engine {

// Draws a mesh bent by its animated skeleton.
class SkinnedMeshRenderer final : public Behaviour<SkinnedMeshRenderer, Renderer> {};

}  // namespace engine
