/*
 * Passes spawn requests to the shared ObjectPooler; with an empty tag or no pooler, Spawn does
 * nothing and Take returns null.
 */
#include "game/magic/MagicPool.hpp"

#include "game/core/ObjectPooler.hpp"

void MagicPool::Spawn(std::string_view tag, const engine::Vector3& position) {
    if (tag.empty() || ObjectPooler::instance == nullptr) return;
    ObjectPooler::instance->SpawnFromPool(tag, position);
}

engine::GameObject* MagicPool::Take(std::string_view tag, const engine::Vector3& position) {
    if (tag.empty() || ObjectPooler::instance == nullptr) return nullptr;
    return ObjectPooler::instance->GetSpawnFromPool(tag, position);
}
