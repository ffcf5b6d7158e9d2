/*
 * Spawns the pooled "NukePink" burst at the shot's position, or nothing without a pooler.
 */
#include "game/bosses/attacks/LassBossAttack.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/ObjectPooler.hpp"

void LassBossAttack::Land() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool("NukePink", transform().position());
}
