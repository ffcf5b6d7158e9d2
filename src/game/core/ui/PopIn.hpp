#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

// A button that a reward unlocks pops in: shown from nothing and scaled up to its size.
inline void PopIn(const engine::Ref<engine::GameObject>& button, float seconds) {
    engine::GameObject* shown = button.get();
    if (shown == nullptr) return;
    shown->transform().SetLocalScale(engine::Vector3(0.0f));
    shown->SetActive(true);
    engine::Tween::Scale(shown->transform(), 1.0f, seconds);
}
