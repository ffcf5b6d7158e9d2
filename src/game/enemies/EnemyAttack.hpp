#pragma once

#include "engine/core/Component.hpp"

// The hit record on every enemy and boss attack object (a weapon collider, an arrow, a missile, a
// breath); its collider carries the tag "EnemyAttack". The mage, its mounts and the companions read it.
class EnemyAttack final : public engine::Behaviour<EnemyAttack> {
public:
    int power = 0;                   // hit points taken from the one who is hit
    bool disableAfterCrash = false;  // the attack object switches off after a hit on the mage or a companion
    bool stunAttack = false;         // the victim stops for a fixed time
    bool continuousAttack = false;   // repeats while the attack's collider still holds the victim
    bool shakeCamera = false;        // a hit on the mage shakes its camera
    bool frost = false;              // freezes the mage for a fixed time; companions ignore it
};
