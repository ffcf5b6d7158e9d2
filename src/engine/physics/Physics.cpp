/*
 * Forwards static calls to the PhysicsWorld of the current world. The world is looked up on each
 * call and not kept, so a change of world takes effect at once. Without one, queries come back
 * empty, setters do nothing and gravity gives a fixed default.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

PhysicsWorld* Physics::Current() {
    World* world = World::Current();
    return world ? &world->System<PhysicsWorld>() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    return physics ? physics->Raycast(ray, maxDistance, layerMask, triggers) : std::nullopt;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                        std::vector<RaycastHit>& out, QueryTriggers triggers) {
    // Cleared before the world is looked up, so old hits do not survive a call made without a
    // world.
    out.clear();
    PhysicsWorld* physics = Current();
    return physics ? physics->RaycastAll(Ray{origin, direction}, maxDistance, layerMask, out, triggers) : 0;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Ref<Collider>>& out,
                           QueryTriggers triggers) {
    out.clear();
    PhysicsWorld* physics = Current();
    return physics ? physics->OverlapSphere(center, radius, layerMask, out, triggers) : 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The setting lives in the current world's table; made without a world it is dropped, not kept
    // for a later one.
    if (PhysicsWorld* physics = Current()) physics->layers().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* physics = Current();
    return physics ? physics->layers().GetIgnoreLayerCollision(layer1, layer2) : false;
}

Vector3 Physics::gravity() {
    PhysicsWorld* physics = Current();
    // Stands in only while there is no world; otherwise the world's own value is returned.
    return physics ? physics->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 value) {
    if (PhysicsWorld* physics = Current()) physics->SetGravity(value);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = Current()) physics->SyncTransforms();
}

}  // namespace engine
