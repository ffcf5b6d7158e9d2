/*
 * Builds the world capsule from absolute scales, so a mirrored object cannot upset the choice of
 * the larger one.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace engine {

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const int axis = direction >= kAxisX && direction <= kAxisZ ? direction : kAxisY;
    const Vector3 scale = glm::abs(t.lossyScale());
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    // With axis y and scale (1, 2, 3), height doubles and radius triples.
    return ColliderShape::CapsuleAlong(t.TransformPoint(center), t.rotation() * localAxis, height * scale[axis],
                                       radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]));
}

}  // namespace engine
