#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class World;
}

namespace scene {

// The close fighters of stages 2 to 4 in the Human land, each under `parent` at its place, switched on.
engine::GameObject& BuildOrcKing(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildOneEyed(engine::World& world, engine::Transform& parent, const char* name);
engine::GameObject& BuildSkeletonKing(engine::World& world, engine::Transform& parent, const char* name);

}  // namespace scene
