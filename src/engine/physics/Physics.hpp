#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Ray.hpp"
#include "engine/physics/LayerTable.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;
class PhysicsWorld;

// Static access to the current world's physics, for code that reads like the rule it implements.
// Without a world, queries find nothing and settings read their defaults.
class Physics {
public:
    // Nearest hit within maxDistance; triggers are hit too. A collider the ray starts inside is not hit.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit, nearest first, into `out` (cleared first); returns the count.
    static int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                          std::vector<RaycastHit>& out, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the sphere into `out` (cleared first); returns the count.
    static int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Ref<Collider>>& out,
                             QueryTriggers triggers = QueryTriggers::Collide);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // Reads every collider's pose now rather than at the next phase.
    static void SyncTransforms();

private:
    static PhysicsWorld* Current();
};

}  // namespace engine
