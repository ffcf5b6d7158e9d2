/*
 * Moves an effect to height yPos each time it is enabled, keeping x and z, before any camera
 * shake.
 */
#include "game/magic/MagicScale.hpp"

#include "engine/core/Transform.hpp"
#include "game/player/Player.hpp"

void MagicScale::OnEnable() {
    engine::Vector3 position = transform().position();
    position.y = yPos;
    transform().SetPosition(position);
    if (shakeCameraTime != 0.0f && Player::instance != nullptr) {
        Player::instance->ShakeCamera(shakeCameraTime, shakeCameraStrength);
    }
}
