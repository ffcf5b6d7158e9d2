#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// An oriented box: the object's rotation turns it, the lossy scale stretches its size per axis.
class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    ColliderShape WorldShape() const override;
    ShapeSettings Settings() const override { return {.center = center, .size = size}; }

    Vector3 size{1.0f};
};

}  // namespace engine
