/*
 * Starts a real-time countdown at each switch-on and kills it at switch-off, so a reused object is
 * not switched off by the countdown of its earlier showing.
 */
#include "game/core/DisableTimer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/Switches.hpp"

DisableTimer::DisableTimer(const DisableTimer& other) : Behaviour(other), timer(other.timer) {}

DisableTimer& DisableTimer::operator=(const DisableTimer& other) {
    Behaviour::operator=(other);
    timer = other.timer;
    return *this;
}

void DisableTimer::OnEnable() {
    const engine::Ref<engine::GameObject> self(gameObject());
    tween = engine::Tween::DelayedCall(timer, [self] {
                ShowObject(self, false);
            }).SetRealTime();
}

void DisableTimer::OnDisable() {
    tween.Kill();
}
