#pragma once

#include "engine/math/Math.hpp"
#include "engine/physics/Bounds.hpp"

namespace engine {

enum class ShapeType { Sphere, Capsule, Box };

// What a collider's shape is made of besides the transform's pose: physics compares it at each sync, so
// an edited collider is re-read even when it did not move.
struct ShapeSettings {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int axis = 0;

    bool operator==(const ShapeSettings&) const = default;
};

// A collider's shape placed in the world. Every test treats shapes as closed: touching counts.
class ColliderShape {
public:
    static ColliderShape Sphere(Vector3 center, float radius);
    // The capsule is the segment a-b swept by the radius.
    static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);
    // A capsule `height` long end to end (caps included, never less than two radii) along a unit axis.
    static ColliderShape CapsuleAlong(Vector3 middle, Vector3 axis, float height, float radius);
    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    ShapeType type() const { return type_; }
    Vector3 center() const { return center_; }
    Quaternion rotation() const { return rotation_; }
    Vector3 halfExtents() const { return halfExtents_; }
    Vector3 pointA() const { return pointA_; }
    Vector3 pointB() const { return pointB_; }
    float radius() const { return radius_; }

    Bounds bounds() const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    // First entry along a unit direction within maxDistance. A ray that starts inside the shape does
    // not hit it, so a probe from inside a volume finds what lies beyond.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;
    ColliderShape Translated(Vector3 offset) const;

    // Where this capsule touches `other`, as the unit direction to push this capsule out and the depth
    // to push (0 when only within `skin`). False when farther apart than `skin`.
    bool CapsuleContact(const ColliderShape& other, float skin, Vector3& normal, float& depth) const;

private:
    ShapeType type_ = ShapeType::Sphere;
    Vector3 center_{0.0f};
    Quaternion rotation_ = kIdentityRotation;
    Vector3 halfExtents_{0.0f};
    Vector3 pointA_{0.0f};
    Vector3 pointB_{0.0f};
    float radius_ = 0.0f;
};

// Exact for every pair of shapes, up to float rounding; box-box leans toward overlap by 1e-6 where
// edges are nearly parallel.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
