#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// A half-line; the direction is kept at unit length (zero when given a zero direction).
struct Ray {
    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
