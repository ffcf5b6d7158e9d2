#pragma once

#include <string_view>

#include "engine/math/Math.hpp"

namespace engine {
class GameObject;
}

// The pool requests every cast and effect makes; without a pool nothing spawns.
class MagicPool {
public:
    // Dropped when the tag is full or has no entry.
    static void Spawn(std::string_view tag, const engine::Vector3& position);
    // Never dropped while the tag has an entry; null without one.
    static engine::GameObject* Take(std::string_view tag, const engine::Vector3& position);
};
