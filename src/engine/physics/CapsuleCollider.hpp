#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule along one local axis: `height` is end to end, caps included (never less than two radii).
// The radius grows with the larger scale across the axis, the height with the scale along it.
class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    enum Axis { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

    ColliderShape WorldShape() const override;
    ShapeSettings Settings() const override {
        return {.center = center, .radius = radius, .height = height, .axis = direction};
    }

    float radius = 0.5f;
    float height = 2.0f;
    int direction = kAxisY;  // out of range reads as y
};

}  // namespace engine
