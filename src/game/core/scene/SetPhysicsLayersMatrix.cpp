/*
 * Turns off collisions between objects of layer 2 on waking.
 */
#include "game/core/scene/SetPhysicsLayersMatrix.hpp"

#include "engine/physics/Physics.hpp"

void SetPhysicsLayersMatrix::Awake() {
    engine::Physics::IgnoreLayerCollision(kLayer, kLayer);
}
