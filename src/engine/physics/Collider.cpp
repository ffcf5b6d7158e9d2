/*
 * Ties a collider's enabled state to its registration with PhysicsWorld.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// proxy_ and serial_ are left at their defaults, so a copy does not claim the source's slot.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider& Collider::operator=(const Collider& other) {
    Component::operator=(other);
    isTrigger = other.isTrigger;
    center = other.center;
    return *this;
}

void Collider::OnEnable() {
    gameObject().world().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // Without a physics world there is nothing to leave.
    if (PhysicsWorld* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace engine
