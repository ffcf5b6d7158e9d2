/*
 * Places its object at the mage's position plus `distance` each frame, and leaves it while no mage
 * exists.
 */
#include "game/player/FollowPlayer.hpp"

#include "engine/core/Transform.hpp"
#include "game/player/Player.hpp"

void FollowPlayer::Update() {
    if (Player::instance != nullptr) transform().SetPosition(Player::instance->transform().position() + distance);
}
