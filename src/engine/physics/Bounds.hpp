#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// Axis-aligned box in world space. Faces count as inside, so touching boxes intersect.
class Bounds {
public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : min_(center - glm::abs(size) * 0.5f), max_(center + glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 center() const { return (min_ + max_) * 0.5f; }
    Vector3 size() const { return max_ - min_; }
    Vector3 extents() const { return (max_ - min_) * 0.5f; }
    Vector3 min() const { return min_; }
    Vector3 max() const { return max_; }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const {
        return min_.x <= other.max_.x && max_.x >= other.min_.x && min_.y <= other.max_.y && max_.y >= other.min_.y &&
               min_.z <= other.max_.z && max_.z >= other.min_.z;
    }
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    // Entry distance of a ray with a unit direction; an origin inside enters at 0.
    bool IntersectRay(Vector3 origin, Vector3 direction, float& enter, float& exit) const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows every side by `amount`.
    void Expand(float amount);
    bool IsFinite() const;

private:
    Vector3 min_{0.0f};
    Vector3 max_{0.0f};
};

}  // namespace engine
