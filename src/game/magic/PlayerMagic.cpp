/*
 * Readies a magic at each switch-on: it opens the collider again, spawns the flash and plays up to
 * two sounds.
 */
#include "game/magic/PlayerMagic.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/Switches.hpp"
#include "game/magic/MagicPool.hpp"

void PlayerMagic::Awake() {
    col = GetComponent<engine::Collider>();
}

void PlayerMagic::OnEnable() {
    // Lets a holder of an earlier life() value tell that its cast is over.
    ++life_;
    // A pooled magic comes back with the collider its last hit may have closed.
    EnableComponent(col, true);
    if (!flashEffect.empty()) {
        MagicPool::Spawn(flashEffect, transform().position());
        if (AudioManager::instance != nullptr)
            AudioManager::instance->PlayEffect(AudioManager::EffectClips::projectileFlash);
    }
    if (effectSound != AudioManager::EffectClips::None && AudioManager::instance != nullptr) {
        AudioManager::instance->PlayEffect(effectSound);
    }
}
