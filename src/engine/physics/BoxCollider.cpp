/*
 * Builds the world box from half the scaled size; ColliderShape::Box drops any negative sign.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    return ColliderShape::Box(t.TransformPoint(center), t.rotation(), size * t.lossyScale() * 0.5f);
}

}  // namespace engine
