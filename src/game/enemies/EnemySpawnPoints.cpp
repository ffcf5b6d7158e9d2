#include "game/enemies/EnemySpawnPoints.hpp"

void EnemySpawnPoints::StartToSpawn() {
    StopRoutine(spawnCoroutine);
    spawnCoroutine = {};
    // Not built yet: works out the interval and starts the spawn routine, recorded in spawnCoroutine.
}
