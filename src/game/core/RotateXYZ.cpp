/*
 * Scales the turn by delta time, so frame rate leaves its speed unchanged.
 */
#include "game/core/RotateXYZ.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void RotateXYZ::Update() {
    const float deltaTime = engine::Time::deltaTime();
    transform().Rotate(engine::Vector3(x, y, z) * deltaTime, engine::Space::World);
}
