#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/ColliderShape.hpp"

namespace engine {

// Base of every collider. Its object's layer decides what it meets. While enabled on an active object it
// takes part in the physics world: trigger contacts, ray casts, overlaps, sensors and controllers.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);  // a copy starts outside the physics world
    Collider& operator=(const Collider& other);  // the settings; the registration stays this collider's

    // The shape placed from the transform now: position, rotation and lossy scale.
    virtual ColliderShape WorldShape() const = 0;
    virtual ShapeSettings Settings() const = 0;

    // World axis-aligned box around the shape as the transform stands now.
    Bounds bounds() const { return WorldShape().bounds(); }
    // The point itself when inside the shape, else the nearest point on it.
    Vector3 ClosestPoint(Vector3 point) const { return WorldShape().ClosestPoint(point); }

    void OnEnable() final;
    void OnDisable() final;

    bool isTrigger = false;
    Vector3 center{0.0f};  // in the object's local space

private:
    friend class PhysicsWorld;

    std::int32_t proxy_ = -1;   // slot in the physics world while registered
    std::uint64_t serial_ = 0;  // this registration; 0 while outside the physics world
};

}  // namespace engine
