/*
 * Walks an upright capsule by applying the whole motion at once, then correcting the result
 * against colliders and last against the ground. SimpleMove adds gravity and hands over to Move,
 * which writes velocity_, flags_ and grounded_. The next SimpleMove reads grounded_ to decide
 * whether the falling speed carries over.
 */
#include "engine/physics/CharacterController.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

// Contact closer than this counts as touching, so a controller resting on a surface stays grounded.
constexpr float kSkin = 1e-3f;

}  // namespace

ColliderShape CharacterController::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    // The axis is world up whatever the object's rotation.
    return ColliderShape::CapsuleAlong(t.TransformPoint(center), kWorldUp, height * scale.y,
                                       radius * std::max(scale.x, scale.z));
}

std::uint8_t CharacterController::Move(Vector3 motion) {
    PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>();
    // Returning here leaves the velocity, flags and grounded state of the last move in place.
    if (!isActiveAndEnabled() || physics == nullptr) return kCollidedNone;
    Transform& t = transform();
    const Vector3 start = t.position();
    const ColliderShape before = WorldShape();
    ColliderShape capsule = before.Translated(motion);
    std::uint8_t flags = physics->Depenetrate(*this, capsule, kSkin);

    // Runs after the push out of colliders, so the ground has the last word: a bottom at -0.2 is
    // lifted by 0.2, one at 0.0005 only counts as grounded.
    const float bottom = std::min(capsule.pointA().y, capsule.pointB().y) - capsule.radius();
    if (bottom < kSkin) {
        if (bottom < 0.0f) capsule = capsule.Translated(Vector3(0.0f, -bottom, 0.0f));
        flags |= kCollidedBelow;
    }
    const Vector3 end = start + (capsule.center() - before.center());
    t.SetPosition(end);

    const float deltaTime = Time::deltaTime();
    velocity_ = deltaTime > 0.0f ? (end - start) / deltaTime : Vector3(0.0f);
    flags_ = flags;
    grounded_ = (flags & kCollidedBelow) != 0;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    if (!isActiveAndEnabled()) return false;
    const float deltaTime = Time::deltaTime();
    const PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>();
    const float gravity = physics ? physics->gravity().y : 0.0f;
    // One frame of gravity is added even when grounded, so with downward gravity each step presses
    // into the ground and finds it again.
    fallSpeed_ = (grounded_ ? 0.0f : fallSpeed_) + gravity * deltaTime;
    Move(Vector3(speed.x, fallSpeed_, speed.z) * deltaTime);
    if (grounded_) fallSpeed_ = 0.0f;
    return grounded_;
}

}  // namespace engine
