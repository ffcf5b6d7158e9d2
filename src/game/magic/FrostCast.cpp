/*
 * Spawns the pooled frost at its own position when it switches off.
 */
#include "game/magic/FrostCast.hpp"

#include "engine/core/Transform.hpp"
#include "game/magic/MagicPool.hpp"

void FrostCast::OnDisable() {
    MagicPool::Spawn(kFrostTag, transform().position());
}
