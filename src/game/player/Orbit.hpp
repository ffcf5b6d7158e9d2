#pragma once

#include "engine/core/Component.hpp"

// An orbiting companion around the mage. Not built yet: its attacks; the record and the mage only
// switch its object on and off so far.
class Orbit final : public engine::Behaviour<Orbit> {
public:
    // Indexes `SaveManager::orbits`, `SaveManager::orbitLevel` and `Player::orbits`.
    enum class AttackType { BodyAttack = 0, Healer = 1, Barrier = 2, DrainHP = 3, LightRay = 4 };

    // The mage calls it when a hit breaks the barrier.
    void RefreshAttackTimer();
};
