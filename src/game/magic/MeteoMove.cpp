#include "game/magic/MeteoMove.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/magic/MagicPool.hpp"

namespace {

const engine::Vector3 kLanding{30.0f, 0.0f, 30.0f};  // x and z on from the start, y onto the ground

}  // namespace

void MeteoMove::OnEnable() {
    const engine::Vector3 start = transform().position();
    const engine::Vector3 end{start.x + kLanding.x, kLanding.y, start.z + kLanding.z};
    const engine::Ref<MeteoMove> self(*this);
    flight_.Set(engine::Tween::Move(transform(), end, moveTime).OnComplete([self] {
        MeteoMove* meteor = self.get();
        if (meteor == nullptr) return;
        MagicPool::Spawn(meteor->disableEffect, meteor->transform().position());
        meteor->gameObject().SetActive(false);
    }));
}

void MeteoMove::OnDisable() {
    // Switched off early, it neither lands nor explodes later.
    flight_.Kill();
}
