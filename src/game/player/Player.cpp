#include "game/player/Player.hpp"

#include "game/core/SingleInstance.hpp"

Player* Player::instance = nullptr;

void Player::Awake() {
    ClaimInstance(instance, *this);
}

void Player::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void Player::RefreshAttackRange() {
    // Not built yet: sets the range sensor's radius to SaveManager::attackRange + 12.5 once the mage has one.
}
