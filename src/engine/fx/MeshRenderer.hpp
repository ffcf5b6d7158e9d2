#pragma once

#include "engine/fx/Renderer.hpp"

namespace engine {

// Draws a fixed mesh.
class MeshRenderer final : public Behaviour<MeshRenderer, Renderer> {};

}  // namespace engine
