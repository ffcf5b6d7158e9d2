#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// The radius grows with the largest axis of the lossy scale.
class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    ColliderShape WorldShape() const override;

    float radius = 0.5f;
};

}  // namespace engine
