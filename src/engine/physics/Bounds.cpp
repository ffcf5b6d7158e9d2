/*
 * Axis-aligned box math on two corners: queries compare a point or ray with both corners per axis,
 * and the growing operations move the corners in place. The queries rely on min_ not exceeding
 * max_ on each axis.
 */
#include "engine/physics/Bounds.hpp"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds bounds;
    bounds.min_ = glm::min(min, max);
    bounds.max_ = glm::max(min, max);
    return bounds;
}

bool Bounds::Contains(Vector3 point) const {
    return point.x >= min_.x && point.x <= max_.x && point.y >= min_.y && point.y <= max_.y && point.z >= min_.z &&
           point.z <= max_.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, min_, max_);
}

float Bounds::SqrDistance(Vector3 point) const {
    return SqrMagnitude(ClosestPoint(point) - point);
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& enter, float& exit) const {
    float near = 0.0f;
    // Slab method: [near, far] is the stretch of ray inside the axes handled so far. Starting near
    // at 0 drops boxes behind the origin: for a slab at 2..4 and direction -1 from 0, far becomes
    // -2 and near > far.
    float far = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to a slab never crosses its faces, so the origin alone decides, and the
        // division by zero is avoided.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < min_[axis] || origin[axis] > max_[axis]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float t0 = (min_[axis] - origin[axis]) * inverse;
        float t1 = (max_[axis] - origin[axis]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    enter = near;
    exit = far;
    return true;
}

// A default box is the point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(Vector3 point) {
    min_ = glm::min(min_, point);
    max_ = glm::max(max_, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    min_ = glm::min(min_, other.min_);
    max_ = glm::max(max_, other.max_);
}

void Bounds::Expand(float amount) {
    min_ -= Vector3(amount);
    max_ += Vector3(amount);
}

bool Bounds::IsFinite() const {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(min_[axis]) || !std::isfinite(max_[axis])) return false;
    }
    return true;
}

}  // namespace engine
