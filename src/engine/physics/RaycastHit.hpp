#pragma once

#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Collider;

// Whether a query reports trigger colliders. Ray casts and overlaps report them unless told not to.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
};

}  // namespace engine
