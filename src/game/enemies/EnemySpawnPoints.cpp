#include "game/enemies/EnemySpawnPoints.hpp"

void EnemySpawnPoints::StartToSpawn() {
    StopSpawn();
    // Not built yet: works out the interval and starts the spawn routine, recorded in spawnCoroutine.
}

void EnemySpawnPoints::StopSpawn() {
    StopRoutine(spawnCoroutine);
    spawnCoroutine = {};
}
