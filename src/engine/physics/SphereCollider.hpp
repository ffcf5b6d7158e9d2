#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// The radius grows with the largest axis of the lossy scale.
class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    ColliderShape WorldShape() const override;
    ShapeSettings Settings() const override { return {.center = center, .radius = radius}; }

    float radius = 0.5f;
};

}  // namespace engine
