/*
 * Takes a "PollutionGround" object from the pool and tints it if it carries a ChangePSColor; with
 * no pooler or no object to hand, it leaves nothing.
 */
#include "game/bosses/attacks/Pollution.hpp"

#include "engine/core/GameObject.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/magic/ChangePSColor.hpp"

namespace Pollution {

void Leave(const engine::Vector3& position, const engine::Color& color) {
    if (ObjectPooler::instance == nullptr) return;
    engine::GameObject* pool = ObjectPooler::instance->GetSpawnFromPool("PollutionGround", position);
    if (pool == nullptr) return;
    if (ChangePSColor* look = pool->GetComponent<ChangePSColor>()) look->ChangeColor(color);
}

}  // namespace Pollution
