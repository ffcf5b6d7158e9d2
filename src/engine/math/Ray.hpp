#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// A half-line: casts from the camera and physics queries. The direction is kept as given.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
