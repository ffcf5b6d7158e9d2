/*
 * Fills the mage's hit points on switch-off, spawns an effect there, then refreshes the display,
 * which must follow the change.
 */
#include "game/magic/HealWhenHidden.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicPool.hpp"
#include "game/player/Player.hpp"

void HealWhenHidden::OnDisable() {
    Player* mage = Player::instance;
    if (mage == nullptr) return;
    mage->currentHp = mage->fullHp;
    MagicPool::Spawn(kRevivalTag, mage->transform().position());
    if (UIManager::instance != nullptr) UIManager::instance->RefreshHP();
}
