/*
 * Spawns the pooled effect at the object's position on every switch-off.
 */
#include "game/core/DisableEvent.hpp"

#include "engine/core/Transform.hpp"
#include "game/core/ObjectPooler.hpp"

void DisableEvent::OnDisable() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(effect, transform().position());
}
