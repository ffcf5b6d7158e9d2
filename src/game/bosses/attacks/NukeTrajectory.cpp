/*
 * Spawns the pooled "NukePink" burst where the lob ended, or nothing without a pooler.
 */
#include "game/bosses/attacks/NukeTrajectory.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/ObjectPooler.hpp"

void NukeTrajectory::Land() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool("NukePink", transform().position());
}
