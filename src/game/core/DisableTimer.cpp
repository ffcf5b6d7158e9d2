#include "game/core/DisableTimer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"

DisableTimer::DisableTimer(const DisableTimer& other) : Behaviour(other), timer(other.timer) {}

void DisableTimer::OnEnable() {
    const engine::Ref<engine::GameObject> self(gameObject());
    tween = engine::Tween::DelayedCall(timer, [self] {
                if (self) self->SetActive(false);
            }).SetRealTime();
}

void DisableTimer::OnDisable() {
    tween.Kill();
}
