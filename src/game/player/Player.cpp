#include "game/player/Player.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/ObjectPooler.hpp"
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

void Player::VisitRefs(engine::RefVisitor& visit) {
    visit(mainCam);
    visit(ani);
    visit(brain);
    visit(freeLookCamera);
    visit.Each(orbits);
}

void Player::Revival() {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Revival);
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool("Revival", transform().position());
    // Not built yet: the rest of the revival (health, invulnerability, body colour, camera shake).
}
