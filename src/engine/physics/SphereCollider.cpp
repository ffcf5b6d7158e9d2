/*
 * Sends the centre through the whole transform, and takes absolute scales so that mirroring cannot
 * flip the radius's sign.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    return ColliderShape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
