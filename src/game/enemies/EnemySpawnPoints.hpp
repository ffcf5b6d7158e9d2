#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// The territory spawner. Seam: what the boss-death sequence calls; the spawn routine comes with the spawner.
class EnemySpawnPoints final : public engine::Behaviour<EnemySpawnPoints> {
public:
    engine::RoutineHandle spawnCoroutine;  // the spawn routine started last, or none

    // Stops the recorded spawn routine and starts a new one.
    void StartToSpawn();
    // Seam for the mage's take-off: stops the recorded spawn routine; nothing spawns until the next start.
    void StopSpawn();
};
