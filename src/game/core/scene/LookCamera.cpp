/*
 * Re-aims at the target's current position every frame while one is set.
 */
#include "game/core/scene/LookCamera.hpp"

void LookCamera::Update() {
    if (const engine::Transform* seen = target.get()) transform().LookAt(seen->position());
}
