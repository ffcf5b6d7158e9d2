/*
 * Starts each enabling with a zero-length tween to scale 0, then grows to endValue.
 */
#include "game/core/scene/DoScaleWhenShown.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void DoScaleWhenShown::OnEnable() {
    engine::Tween::Scale(transform(), engine::Vector3(0.0f), 0.0f);
    engine::Tween::Scale(transform(), endValue, duration);
}
