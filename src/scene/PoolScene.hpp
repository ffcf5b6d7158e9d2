#pragma once

#include <string_view>

#include "scene/CoreScene.hpp"

namespace engine {
class GameObject;
}

class ObjectPooler;

namespace scene {

// The object pool: one entry and template for every pool tag, and the canvas the floating texts rise on.
// Built after the sound manager, which the pool mutes at its creation.
void BuildPool(engine::World& world);

// Makes `prefab` the template of `tag`: it replaces the tag's first entry, or becomes a new one.
void UseTemplate(ObjectPooler& pooler, std::string_view tag, engine::GameObject& prefab);

}  // namespace scene
