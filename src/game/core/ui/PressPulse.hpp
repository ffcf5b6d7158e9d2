#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

// A press answered on screen: the widget grows in real time and snaps back.
inline void PressPulse(const engine::Ref<engine::Transform>& target, float scale = 1.1f, float seconds = 0.1f) {
    if (!target) return;
    engine::Tween::Scale(target, scale, seconds).SetRealTime().OnComplete([target] {
        if (target) target->SetLocalScale(engine::Vector3(1.0f));
    });
}
