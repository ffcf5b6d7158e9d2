/*
 * Flies the object along an offset with one tween and, from its completion callback, spawns the
 * explosion and switches the object off.
 */
#include "game/magic/MoveMeteoPosition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/magic/MagicPool.hpp"

void MoveMeteoPosition::OnEnable() {
    const engine::Ref<engine::GameObject> self(gameObject());
    flight_.Set(engine::Tween::Move(transform(), targetPosition, duration)
                    .SetRelative()
                    .SetEase(engine::Ease::InCubic)
                    .OnComplete([self] {
                        engine::GameObject* meteor = self.get();
                        if (meteor == nullptr) return;
                        MagicPool::Spawn(kExplosionTag, meteor->transform().position());
                        meteor->SetActive(false);
                    }));
}

void MoveMeteoPosition::OnDisable() {
    // Switched off early, it neither lands nor explodes later.
    flight_.Kill();
}
