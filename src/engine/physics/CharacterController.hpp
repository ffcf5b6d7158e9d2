#pragma once

#include <cstdint>

#include "engine/physics/Collider.hpp"

namespace engine {

// What a controller's last move ran into.
enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

// An upright capsule that walks: it stands on the ground plane y = 0 and on top of solid colliders, and is
// pushed out of the solid (non-trigger) colliders its layer collides with. Other controllers do not block
// it. It holds no position of its own, so setting the transform moves it directly. To others it is a
// solid capsule collider.
class CharacterController final : public Behaviour<CharacterController, Collider> {
public:
    CharacterController() { center = Vector3(0.0f, 1.0f, 0.0f); }  // the capsule stands on the origin

    // Moves by `motion` (no gravity) and resolves contacts; returns the collision flags.
    std::uint8_t Move(Vector3 motion);
    // Moves at `speed` over this frame's time (its vertical part is ignored) with gravity accumulated
    // while airborne; returns whether it ends grounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return grounded_; }
    // The motion actually made by the last move, per second.
    Vector3 velocity() const { return velocity_; }
    std::uint8_t collisionFlags() const { return flags_; }

    ColliderShape WorldShape() const override;
    ShapeSettings Settings() const override { return {.center = center, .radius = radius, .height = height}; }

    float radius = 0.5f;
    float height = 2.0f;

private:
    bool grounded_ = false;
    Vector3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
    std::uint8_t flags_ = kCollidedNone;
};

}  // namespace engine
